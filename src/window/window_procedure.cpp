/*
 * Sorts window messages by kind and records their effect in the engine state, mostly as flags in
 * WindowState that are set here and consumed elsewhere. Key, mouse and paint messages have small
 * handlers, while menu commands, timer ticks and closing go to their own modules.
 * TranslateAccelerator is a separate step that has to come before HandleWindowMessage, which does
 * not call it.
 */
#include "window/window_procedure.h"

#include "platform/key_codes.h"
#include "startup/debug_window.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "window/menu_commands.h"
#include "window/timer_duties.h"
#include "window/window_destroy.h"

namespace velmora {
namespace {

using platform::Message;
using platform::MessageKind;
using platform::MouseButton;

constexpr int kWheelDeltaPerNotch = 120;
// In full screen the menu bar shows while the pointer is this near the top.
constexpr int kMenuRevealHeight = 20;

void StoreMousePosition(WindowState& window, const Message& message) {
  window.mouseX = message.x;
  window.mouseY = message.y;
}

void EndAutoAndSkip(EngineState& state) {
  state.text.autoMode = false;
  state.text.skipMode = false;
}

// `lr_trap_value`: the release stores its result once.
void StoreClickResult(EngineState& state, int32_t result) {
  // Without a pending request a release stores nothing. The flag is cleared after the store, so a
  // second release cannot overwrite the result.
  if (!state.input.clickResultPending) return;
  const int32_t n = state.input.clickResultVariable;
  // Checked before the cast below, which would turn a negative number into a huge index.
  if (n < 0 || n >= kVariableCount) Fail("エラー", "変数番号が範囲外をさしています。");
  state.vars.nums[static_cast<size_t>(n)] = result;
  state.input.clickResultPending = false;
}

void HandleCharacter(EngineState& state, int character) {
  WindowState& window = state.window;
  // Any character ends skipping, even 'n'. Its command is posted, not run here, so it arrives
  // after this line and can turn skipping on again.
  state.text.skipMode = false;
  switch (character) {
    case 'n':
      state.platform->PostMessage(Message{.kind = MessageKind::MenuCommand, .command = kMenuSkipToChoice});
      break;
    case ' ':
      window.advanceRequest = true;
      break;
    case '\r':
      // Enter is left alone while a text input or a button wait claims it; Space above has no such
      // test.
      if (!window.inputFieldActive && !window.buttonsWaitForEnter) window.advanceRequest = true;
      break;
    case 'd':
      // Only an author's unscrambled script opens the debug window.
      if (state.script.textFileScript) OpenDebugWindow(state);
      break;
    default:
      break;
  }
}

void HandleMouseMove(EngineState& state, const Message& message) {
  StoreMousePosition(state.window, message);
  if (state.window.fullScreen && !state.menus.menuLess) {
    // A pointer at y = 19 shows the bar and one at y = 20 hides it. The move posted by
    // EnterFullScreen also lands here, so the bar is right without the player moving the mouse.
    state.window.menuHidden = message.y >= kMenuRevealHeight;
  }
}

// A press notes where it happened; the advance and right-click requests wait for the release.
// After a left drag from x = 10 to x = 50, clickX stays 10 while mouseX becomes 50.
void HandleButtonDown(EngineState& state, const Message& message) {
  if (message.button == MouseButton::Middle) return;
  StoreMousePosition(state.window, message);
  // Middle presses have already returned, so this is the right button.
  if (message.button != MouseButton::Left) {
    state.window.rightPress = true;
    return;
  }
  state.window.leftClick = true;
  state.window.clickX = message.x;
  state.window.clickY = message.y;
}

void HandleButtonUp(EngineState& state, const Message& message) {
  // A click while reading automatically only ends that mode.
  if (state.text.autoMode || state.text.skipMode) {
    // Returning here leaves a pending `lr_trap_value` result unstored, to be answered by the next
    // release.
    EndAutoAndSkip(state);
    return;
  }
  WindowState& window = state.window;
  switch (message.button) {
    case MouseButton::Left:
      window.advanceRequest = true;
      StoreClickResult(state, 1);
      StoreMousePosition(window, message);
      window.leftClick = true;
      break;
    case MouseButton::Right:
      window.rightClickRequest = true;
      StoreClickResult(state, -1);
      break;
    case MouseButton::Middle:
      window.middleClickRequest = true;
      StoreClickResult(state, -1);
      break;
  }
}

void HandleKeyUp(EngineState& state, const Message& message) {
  // Releasing Alt brings the hidden menu bar back in full screen.
  if (message.key == platform::kKeyAlt && state.window.fullScreen && state.window.menuHidden && !state.menus.menuLess) {
    state.window.menuHidden = false;
  }
}

void HandlePaint(EngineState& state) {
  // A paint message that comes while painting is suppressed is dropped, not kept for later.
  if (!state.window.noPaint) state.platform->Present(state.graphics.display.View());
}

}  // namespace

Message TranslateAccelerator(EngineState& state, const Message& message) {
  if (message.kind == MessageKind::KeyDown && message.key == platform::kKeyReturn &&
      state.platform->KeyHeld(platform::kKeyAlt)) {
    // The Enter key press is replaced whole, so the handler sees only the command. Command 40029
    // then posts the full-screen or the window command, depending on the present mode.
    return Message{.kind = MessageKind::MenuCommand, .command = kMenuToggleFullScreen};
  }
  return message;
}

void HandleWindowMessage(EngineState& state, const Message& message) {
  // Timer ticks are left out; coming every 30 ms, they would soon overwrite the last input
  // message.
  if (message.kind != MessageKind::Timer) state.window.lastMessage = message;
  switch (message.kind) {
    // A key press has no action of its own here, but it has been recorded as the last message
    // above.
    case MessageKind::KeyDown:
      break;
    case MessageKind::KeyUp:
      HandleKeyUp(state, message);
      break;
    case MessageKind::Char:
      HandleCharacter(state, message.key);
      break;
    case MessageKind::MouseMove:
      HandleMouseMove(state, message);
      break;
    case MessageKind::ButtonDown:
      HandleButtonDown(state, message);
      break;
    case MessageKind::ButtonUp:
      HandleButtonUp(state, message);
      break;
    case MessageKind::Wheel:
      // A new turn replaces the old value and is not added to it: two notches give 240, and one
      // notch back then gives -120.
      state.window.wheelDelta = message.wheelNotches * kWheelDeltaPerNotch;
      break;
    case MessageKind::Timer:
      // Ticks of other timers are ignored.
      if (message.timerId == kWindowTimer) RunTimerDuties(state);
      break;
    case MessageKind::MenuCommand:
      RunMenuCommand(state, message.command);
      break;
    case MessageKind::Close:
      // Once closing is agreed this call does not return: ProcessEnd is thrown out through this
      // function to its callers.
      RunCloseSequence(state);
      break;
    case MessageKind::Paint:
      HandlePaint(state);
      break;
  }
}

}  // namespace velmora
