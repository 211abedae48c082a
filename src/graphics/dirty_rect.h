// The part of the screen that changed since it was last shown.
#pragma once

#include <cstdint>

namespace velmora {

// Inclusive pixel bounds.
struct PixelBounds {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;

  bool Empty() const { return right < left || bottom < top; }
  int32_t Width() const { return right - left + 1; }
  int32_t Height() const { return bottom - top + 1; }
};

// An explicit empty state rather than all-zero bounds: a change of the one
// pixel at the top-left corner is a change too.
class DirtyRect {
 public:
  // The union with the given bounds, then clamped to the screen.
  void Add(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t screenWidth, int32_t screenHeight);
  void AddAll(int32_t screenWidth, int32_t screenHeight) {
    Add(0, 0, screenWidth, screenHeight, screenWidth, screenHeight);
  }
  void Clear() { bounds_ = PixelBounds{}; }
  bool Empty() const { return bounds_.Empty(); }
  const PixelBounds& Bounds() const { return bounds_; }

 private:
  PixelBounds bounds_;
};

// The bounds limited to a screen of that size (possibly empty).
PixelBounds ClipToScreen(PixelBounds bounds, int32_t screenWidth, int32_t screenHeight);

}  // namespace velmora
