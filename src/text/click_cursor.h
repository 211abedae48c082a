// The cursors of the click and page waits: a picture (often animated) shown
// after the text while the wait lasts, over a saved piece of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/image_slot.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

constexpr int kClickCursor = 0;
constexpr int kPageCursor = 1;

struct ClickCursor {
  ImageSlot slot;        // its source is the cursor's tag
  bool relative = true;  // placed from the end of the text, else at the offset itself
  int32_t offsetX = 0;
  int32_t offsetY = 0;
};

struct ClickCursors {
  std::array<ClickCursor, 2> kinds;
  // Where the cursor of the current wait stands.
  int32_t x = 0;
  int32_t y = 0;
};

// At every reset: both cursors back to their pictures, relative, no offset.
void ResetClickCursors(EngineState& state);
// `setcursor` / `abssetcursor`: kind 0 or 1, a tag, x and y.
void SetClickCursor(EngineState& state, int32_t kind, const ByteString& tag, int32_t x, int32_t y, bool relative);
// The wait's cursor after the pen position.
void PlaceClickCursor(EngineState& state, int kind, int32_t penX, int32_t penY);

// Shows a cursor for as long as it lives: the screen under it is saved
// first and put back at the end; the cells move on with `Animate`.
class ShownCursor {
 public:
  ShownCursor(EngineState& state, int kind);
  ~ShownCursor();
  ShownCursor(const ShownCursor&) = delete;
  ShownCursor& operator=(const ShownCursor&) = delete;

  // Moves the cells on when their time has come; true while they move.
  bool Animate();

 private:
  void RestoreBackground();
  void Draw();
  void Present();

  EngineState& state_;
  ClickCursor* cursor_ = nullptr;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> saved_;  // the screen's rows under the cursor, top-down
};

}  // namespace velmora
