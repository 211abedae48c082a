#include "input/waits.h"

#include "input/idle_step.h"
#include "input/key_state.h"
#include "platform/key_codes.h"
#include "startup/debug_window.h"
#include "startup/engine_state.h"
#include "window/window_procedure.h"

namespace velmora {
namespace {

// Takes one message and hands it to the window procedure; false when none waits.
bool HandleOneMessage(EngineState& state, platform::Message& message) {
  const bool taken = state.platform->TakeMessage(message);
  // The debug panel's variable viewer is served while the game waits.
  ApplyVariableViewer(state);
  if (!taken) return false;
  message = TranslateAccelerator(state, message);
  HandleWindowMessage(state, message);
  return true;
}

bool IsLeftRelease(const platform::Message& message) {
  return message.kind == platform::MessageKind::ButtonUp && message.button == platform::MouseButton::Left;
}

}  // namespace

bool MessageStep(EngineState& state) {
  platform::Message message;
  return HandleOneMessage(state, message);
}

bool MessageStepWithPause(EngineState& state) {
  state.platform->Sleep(kStepPauseMs);
  return MessageStep(state);
}

bool MessageStepOrPause(EngineState& state) {
  if (MessageStep(state)) return true;
  state.platform->Sleep(kIdlePauseMs);
  return false;
}

void PauseUntil(EngineState& state, uint32_t stepMs, uint32_t deadline, bool animating) {
  const auto remaining = static_cast<int32_t>(deadline - state.platform->Now());
  const uint32_t longest = animating || remaining <= 0 ? stepMs : static_cast<uint32_t>(remaining);
  state.platform->IdleWait(stepMs, longest);
}

void TimedWait(EngineState& state, int32_t ms, bool clickable) {
  // Clicks and characters typed before the wait began do not end it.
  state.platform->RemoveMessages(platform::MessageKind::ButtonUp, platform::MouseButton::Left);
  state.platform->RemoveMessages(platform::MessageKind::Char);
  const uint32_t deadline = state.platform->Now() + static_cast<uint32_t>(ms);
  bool enterSeen = false;
  bool animating = true;
  if (state.startup.menuResetRequested) return;
  for (;;) {
    PauseUntil(state, kStepPauseMs, deadline, animating);
    // Only a click made during this wait ends it: the release that ended an
    // earlier wait is still the window's last message until another comes.
    platform::Message message;
    if (HandleOneMessage(state, message)) {
      if (IsLeftRelease(message)) {
        if (clickable) return;
      } else if (clickable && SkipKeyHeld(state)) {
        return;
      }
      // Enter pressed and released during the wait ends any wait.
      if (KeyHeld(state, platform::kKeyReturn)) {
        enterSeen = true;
      } else if (enterSeen) {
        return;
      }
    }
    if (state.text.skipMode && clickable) return;
    animating = IdleStep(state);
    if (Reached(state.platform->Now(), deadline) || state.startup.menuResetRequested) return;
  }
}

}  // namespace velmora
