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
  if (window.fullScreen) return;
  window.displayChangeRunning = true;
  // Refused: the game stays in its window.
  if (state.platform->SetFullScreen(true)) {
    window.fullScreen = true;
    window.menuHidden = true;
    PostPointerPosition(state);
  }
  window.displayChangeRunning = false;
}

void LeaveFullScreen(EngineState& state) {
  WindowState& window = state.window;
  if (!window.fullScreen) return;
  window.menuHidden = false;
  window.fullScreen = false;
  window.displayChangeRunning = true;
  state.platform->SetFullScreen(false);
  window.restoredFromFullScreen = true;
  PostPointerPosition(state);
  window.displayChangeRunning = false;
}

}  // namespace velmora
