/*
 * Keeps one rectangle around all changes, so two small ones in opposite corners make everything
 * between them dirty.
 */
#include "graphics/dirty_rect.h"

#include <algorithm>

namespace velmora {

void DirtyRect::Add(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t screenWidth,
                    int32_t screenHeight) {
  // Empty bounds are replaced, not merged: the cleared state has left and top at 0, which would
  // stretch any change to the top-left corner.
  if (bounds_.Empty()) {
    bounds_ = PixelBounds{left, top, right, bottom};
  } else {
    bounds_ = PixelBounds{std::min(bounds_.left, left), std::min(bounds_.top, top), std::max(bounds_.right, right),
                          std::max(bounds_.bottom, bottom)};
  }
  bounds_ = ClipToScreen(bounds_, screenWidth, screenHeight);
}

PixelBounds ClipToScreen(PixelBounds bounds, int32_t screenWidth, int32_t screenHeight) {
  bounds.left = std::max(bounds.left, 0);
  bounds.top = std::max(bounds.top, 0);
  bounds.right = std::min(bounds.right, screenWidth - 1);
  bounds.bottom = std::min(bounds.bottom, screenHeight - 1);
  return bounds;
}

}  // namespace velmora
