/*
 * Loads the two wait cursors and shows one of them on the display surface while a wait lasts.
 * PlaceClickCursor fixes the position first; a ShownCursor then saves the pixels beneath, draws
 * the cursor and puts the pixels back when it is destroyed. The position must not change while a
 * ShownCursor lives, because the bounds are worked out from it again at each restore and must
 * match the saved block.
 */
#include "text/click_cursor.h"

#include "graphics/cell_animation.h"
#include "graphics/draw_slot.h"
#include "graphics/picture_loader.h"
#include "graphics/run_effect.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

constexpr const char* kDefaultTags[2] = {":l/3,160,2;cursor0.bmp", ":l/3,160,2;cursor1.bmp"};

// A missing cursor file gives a small black picture, as a game without
// cursors was always shown. The cursors are the engine's own pictures, not
// ones the game showed, so the file log leaves them out.
void LoadCursorPicture(EngineState& state, ImageSlot& slot, std::string_view tag) {
  // The earlier setting is kept and put back, so logging that was off stays off.
  const bool logging = state.persist.fileLogging;
  state.persist.fileLogging = false;
  state.graphics.loadingCursors = true;
  LoadPicture(state, slot, tag);
  state.graphics.loadingCursors = false;
  state.persist.fileLogging = logging;
  // The animation starts at its first cell, timed from now.
  slot.currentCell = 0;
  slot.animationStart = state.platform->Now();
}

// The bounds include their last pixel: a cursor 32 wide at x = 100 covers 100 to 131 before it is
// clipped to the screen.
PixelBounds CursorBounds(const EngineState& state, int32_t width, int32_t height) {
  const ClickCursors& cursors = state.textWindow.clickCursors;
  return ClipToScreen({cursors.x, cursors.y, cursors.x + width - 1, cursors.y + height - 1}, state.graphics.screenWidth,
                      state.graphics.screenHeight);
}

}  // namespace

void ResetClickCursors(EngineState& state) {
  for (int kind = 0; kind < 2; ++kind) {
    ClickCursor& cursor = state.textWindow.clickCursors.kinds[static_cast<size_t>(kind)];
    cursor.relative = true;
    cursor.offsetX = cursor.offsetY = 0;
    // The picture is loaded again only when another tag has replaced the default one, so a reset
    // usually reads no cursor file.
    if (cursor.slot.source != kDefaultTags[kind]) LoadCursorPicture(state, cursor.slot, kDefaultTags[kind]);
  }
}

void SetClickCursor(EngineState& state, int32_t kind, const ByteString& tag, int32_t x, int32_t y, bool relative) {
  if (kind != kClickCursor && kind != kPageCursor) Fail("エラー", "カーソルは０（通常）と１（クリック消去用）です。");
  // Fail does not return, so kind is a valid index here.
  ClickCursor& cursor = state.textWindow.clickCursors.kinds[static_cast<size_t>(kind)];
  LoadCursorPicture(state, cursor.slot, tag);
  cursor.relative = relative;
  cursor.offsetX = x;
  cursor.offsetY = y;
}

void PlaceClickCursor(EngineState& state, int kind, int32_t penX, int32_t penY) {
  ClickCursors& cursors = state.textWindow.clickCursors;
  const ClickCursor& cursor = cursors.kinds[static_cast<size_t>(kind)];
  // With the pen at 200 and an offset of 10, a relative cursor stands at 210 and an absolute one
  // at 10.
  cursors.x = cursor.relative ? penX + cursor.offsetX : cursor.offsetX;
  cursors.y = cursor.relative ? penY + cursor.offsetY : cursor.offsetY;
}

// Without a picture, or wholly off the screen, cursor_ ends up null; the destructor and Animate
// then do nothing.
ShownCursor::ShownCursor(EngineState& state, int kind) : state_(state) {
  ClickCursor& cursor = state.textWindow.clickCursors.kinds[static_cast<size_t>(kind)];
  if (!cursor.slot.HasPicture()) return;
  cursor_ = &cursor;
  width_ = CellWidth(cursor.slot);
  height_ = cursor.slot.surface.height;
  const PixelBounds r = CursorBounds(state, width_, height_);
  if (r.Empty()) {
    cursor_ = nullptr;
    return;
  }
  const Surface& display = state.graphics.display;
  // Only the visible part is saved, three bytes a pixel and without padding between rows, which is
  // the layout RestoreBackground counts on.
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const uint8_t* row = display.Row(y) + static_cast<size_t>(r.left) * 3;
    saved_.insert(saved_.end(), row, row + static_cast<size_t>(r.Width()) * 3);
  }
  cursor.slot.currentCell = 0;
  cursor.slot.animationStart = state.platform->Now();
  Draw();
}

ShownCursor::~ShownCursor() {
  if (cursor_ == nullptr) return;
  // The pixels must be back in the display before it is presented, or the cursor would stay on the
  // screen.
  RestoreBackground();
  Present();
}

void ShownCursor::RestoreBackground() {
  const PixelBounds r = CursorBounds(state_, width_, height_);
  Surface& display = state_.graphics.display;
  const size_t rowBytes = static_cast<size_t>(r.Width()) * 3;
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    // For a visible width of 20 pixels a row takes 60 bytes, so the third row starts at byte 120
    // of the saved block.
    std::copy_n(saved_.data() + static_cast<size_t>(y - r.top) * rowBytes, rowBytes,
                display.Row(y) + static_cast<size_t>(r.left) * 3);
  }
}

void ShownCursor::Draw() {
  // Clears the previous cell first, so none of it stays behind the next one.
  RestoreBackground();
  const ClickCursors& cursors = state_.textWindow.clickCursors;
  DrawSlot(cursor_->slot, state_.graphics.display, CursorBounds(state_, width_, height_), cursors.x, cursors.y);
  Present();
}

void ShownCursor::Present() { PresentDisplay(state_, CursorBounds(state_, width_, height_)); }

bool ShownCursor::Animate() {
  if (cursor_ == nullptr || cursor_->slot.cellCount <= 1) return false;
  if (AdvanceCell(cursor_->slot, state_.platform->Now())) Draw();
  // True for a cursor of several cells even when none was due in this call.
  return true;
}

}  // namespace velmora
