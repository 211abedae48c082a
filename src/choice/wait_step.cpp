/*
 * Helpers shared by the button and choice waits: clearing queued input, taking one message, pacing
 * held keys and drawing highlights. Drawing depends on two pictures: text goes onto the display
 * while the composed scene in the screen surface stays untouched, so copying from there wipes a
 * highlight.
 */
#include "choice/wait_step.h"

#include <algorithm>

#include "graphics/run_effect.h"
#include "input/waits.h"
#include "startup/engine_state.h"

namespace velmora {

bool DiscardButtonReleases(EngineState& state) {
  using platform::MouseButton;
  bool leftOrRight = false;
  for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    // Removed first and combined afterwards, so all three buttons are cleared even once the answer
    // is true.
    const bool removed = state.platform->RemoveMessages(platform::MessageKind::ButtonUp, button);
    leftOrRight = leftOrRight || (removed && button != MouseButton::Middle);
  }
  return leftOrRight;
}

void HandleWaitingMessage(EngineState& state) {
  platform::Message waiting;
  if (state.platform->PeekMessage(waiting)) MessageStep(state);
}

// The first step is allowed at once; after one at 1000 the limit is 1125.
bool KeyStepPace::Ready(uint32_t now) const { return !stepped_ || Reached(now, lastStepAt_ + kKeyStepMs); }

int WrappedStep(int from, int direction, int count) {
  if (from < 0) return direction > 0 ? 0 : count - 1;
  // Adding the count keeps the remainder from going negative: 0 back among 3 gives 2. The count
  // must not be zero.
  return (from + direction + count) % count;
}

std::optional<platform::Message> StepAndSee(EngineState& state, bool& processed) {
  platform::Message& last = state.window.lastMessage;
  const platform::Message before = last;
  // A marker: if it is still there after the step, no message other than a timer was recorded, and
  // the previous one is put back.
  last.kind = platform::MessageKind::Timer;
  processed = MessageStep(state);
  if (processed && last.kind != platform::MessageKind::Timer) return last;
  last = before;
  return std::nullopt;
}

void CopySceneToDisplay(EngineState& state, const PixelBounds& bounds) {
  const Surface& screen = state.graphics.screen;
  Surface& display = state.graphics.display;
  // Three bytes per pixel: a width of 5 from column 10 copies 15 bytes at offset 30.
  const size_t bytes = 3 * static_cast<size_t>(bounds.Width());
  const size_t from = 3 * static_cast<size_t>(bounds.left);
  for (int32_t y = bounds.top; y <= bounds.bottom; ++y) {
    std::copy_n(screen.Row(y) + from, bytes, display.Row(y) + from);
  }
}

int DrawStringOverScene(EngineState& state, std::string_view text, int column, int line, int32_t colour,
                        const StringLayout& layout) {
  PixelBounds touched;
  const auto restore = [&](const PixelRect& area) {
    // The bounds include their last pixel, so x 10 with width 5 ends at 14.
    const PixelBounds r = ClipToScreen(PixelBounds{area.x, area.y, area.x + area.width - 1, area.y + area.height - 1},
                                       state.graphics.screenWidth, state.graphics.screenHeight);
    if (r.Empty()) return;
    CopySceneToDisplay(state, r);
    touched = touched.Empty() ? r
                              : PixelBounds{std::min(touched.left, r.left), std::min(touched.top, r.top),
                                            std::max(touched.right, r.right), std::max(touched.bottom, r.bottom)};
  };
  const int widest =
      DrawString(state, state.graphics.display, text, column, line, InkColour::FromRgb(colour), layout, restore);
  // Presented once, after DrawString has run the callback and the touched bounds are complete.
  PresentDisplay(state, touched);
  return widest;
}

}  // namespace velmora
