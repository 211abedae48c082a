#include "window/full_screen.h"

#include "startup/engine_state.h"

namespace velmora {
namespace {

// The window's menu logic runs again for the pointer where it now is.
void PostPointerPosition(EngineState& state) {
  state.platform->PostMessage(platform::Message{
      .kind = platform::MessageKind::MouseMove, .x = state.platform->MouseX(), .y = state.platform->MouseY()});
}

}  // namespace

void EnterFullScreen(EngineState& state) {
  WindowState& window = state.window;
  // Refused: the game stays in its window.
  if (window.fullScreen || !state.platform->SetFullScreen(true)) return;
  window.fullScreen = true;
  window.menuHidden = true;
  PostPointerPosition(state);
}

void LeaveFullScreen(EngineState& state) {
  WindowState& window = state.window;
  if (!window.fullScreen) return;
  window.menuHidden = false;
  window.fullScreen = false;
  state.platform->SetFullScreen(false);
  window.restoredFromFullScreen = true;
  PostPointerPosition(state);
}

}  // namespace velmora
