#include "choice/wait_step.h"

#include <algorithm>

#include "input/waits.h"
#include "startup/engine_state.h"

namespace velmora {

std::optional<platform::Message> StepAndSee(EngineState& state, bool& processed) {
  platform::Message& last = state.window.lastMessage;
  const platform::Message before = last;
  last.kind = platform::MessageKind::Timer;
  processed = MessageStep(state);
  if (processed && last.kind != platform::MessageKind::Timer) return last;
  last = before;
  return std::nullopt;
}

void CopySceneToDisplay(EngineState& state, const PixelBounds& bounds) {
  const Surface& screen = state.graphics.screen;
  Surface& display = state.graphics.display;
  const size_t bytes = 3 * static_cast<size_t>(bounds.Width());
  const size_t from = 3 * static_cast<size_t>(bounds.left);
  for (int32_t y = bounds.top; y <= bounds.bottom; ++y) {
    std::copy_n(screen.Row(y) + from, bytes, display.Row(y) + from);
  }
}

}  // namespace velmora
