/*
 * Holds display text back, after one character or until a click, while messages and idle work keep
 * running. Both loops handle at most one message a pass and pause only when none was handled.
 * Deadlines are counted from the start time, and a pending menu reset breaks off the click wait.
 */
#include "text/text_waits.h"

#include "audio/sound_channels.h"
#include "input/idle_step.h"
#include "input/key_state.h"
#include "input/waits.h"
#include "persist/global_files.h"
#include "platform/key_codes.h"
#include "startup/engine_state.h"
#include "text/click_cursor.h"

namespace velmora {
namespace {

// A click wait has no deadline of its own; it looks at the queue at least
// this often, and at every window timer.
constexpr uint32_t kClickWaitLongestPauseMs = 1000;
constexpr uint32_t kCharacterPauseMs = 1;

bool ResetPending(const EngineState& state) { return state.startup.menuResetRequested; }

}  // namespace

std::optional<uint32_t> ClickWaitEndsAt(EngineState& state, uint32_t startedAt, int lineCharacters) {
  const TextState& text = state.text;
  if (text.autoclickMs != 0) return startedAt + static_cast<uint32_t>(text.autoclickMs);
  // RunClickWait asks again on each pass, so the voice only withholds the deadline: with a 1000 ms
  // wait and a 3000 ms voice, the wait ends once the voice stops.
  if (!text.autoMode || IsChannelPlaying(state, kVoiceChannel)) return std::nullopt;
  // A setting of -50 with a line of 12 characters gives 600 ms.
  const int32_t wait = text.autoModeTimeMs >= 0 ? text.autoModeTimeMs : -text.autoModeTimeMs * lineCharacters;
  return startedAt + static_cast<uint32_t>(wait);
}

int32_t CharacterSpeed(const EngineState& state) {
  const int32_t speed = state.textWindow.textSpeed;
  if (speed != -1) return speed;
  const int index = std::clamp(state.text.menuSpeedIndex, 0, 2);
  return state.textSettings.menuSpeeds[static_cast<size_t>(index)];
}

int32_t DefaultTextSpeed(const EngineState& state) {
  // -1 makes CharacterSpeed look up the menu's choice at each call, so a later change in the menu
  // still counts.
  return state.menus.textSpeedSlider ? state.textSettings.menuSpeeds[0] : -1;
}

void RunClickWait(EngineState& state, int lineCharacters) {
  WindowState& window = state.window;
  // Clicks and characters queued before the wait are dropped, and the request flags with them, so
  // that an earlier click cannot end it.
  state.platform->RemoveMessages(platform::MessageKind::ButtonUp, platform::MouseButton::Left);
  state.platform->RemoveMessages(platform::MessageKind::Char);
  window.advanceRequest = false;
  window.rightClickRequest = false;
  const bool autoclick = state.text.autoclickMs != 0;
  // Skipping leaves before a cursor or sound appears; an autoclick wait is not cut short by clicks
  // or skip mode.
  if (!autoclick && (SkipKeyHeld(state) || state.text.skipMode)) return;

  const int kind = state.text.cursorKind;
  // The cursor of `@` or `\`; `click` shows none.
  std::optional<ShownCursor> cursor;
  if (kind != 0) cursor.emplace(state, kind - 1);
  const uint32_t startedAt = state.platform->Now();
  LongWaitSave longWait(startedAt);
  bool animating = true;
  while (!ResetPending(state)) {
    longWait.Check(state, state.platform->Now());
    const std::optional<uint32_t> endsAt = ClickWaitEndsAt(state, startedAt, lineCharacters);
    if (endsAt && Reached(state.platform->Now(), *endsAt)) break;
    if (!MessageStep(state)) {
      const uint32_t longest = endsAt ? *endsAt : state.platform->Now() + kClickWaitLongestPauseMs;
      PauseUntil(state, kIdlePauseMs, longest, animating);
    }
    if (!autoclick && (window.advanceRequest || SkipKeyHeld(state))) {
      window.advanceRequest = false;
      break;
    }
    if (!autoclick && state.text.skipMode) break;
    animating = IdleStep(state);
    if (cursor && cursor->Animate()) animating = true;
  }
  cursor.reset();
  const ByteString& sound = state.audio.clickSounds[kind == 2 ? 1 : 0];
  if (!state.text.skipMode && !sound.empty()) PlaySystemSound(state, sound, false);
}

bool WaitAfterCharacter(EngineState& state, uint32_t typedAt, int32_t speedMs) {
  // At 20 ms, a character typed at 1000 is held until 1021; speed 0 still gives 1 ms.
  const uint32_t until = typedAt + static_cast<uint32_t>(speedMs) + 1;
  while (!Reached(state.platform->Now(), until)) {
    // Only a request raised while this message is handled counts; one left from earlier would
    // otherwise end the pause at the next message.
    const bool advanceBefore = state.window.advanceRequest;
    if (!state.text.skipMode && MessageStep(state)) {
      const platform::Message& last = state.window.lastMessage;
      const bool enterTyped = last.kind == platform::MessageKind::Char && last.key == '\r';
      if ((!advanceBefore && state.window.advanceRequest) || SkipKeyHeld(state) || enterTyped) {
        if (state.textSettings.clickSkipPage) state.text.skipToPageEnd = true;
        return true;
      }
      IdleStep(state);
      continue;  // more messages may be waiting
    }
    const bool animating = IdleStep(state);
    PauseUntil(state, kCharacterPauseMs, until, animating);
  }
  return false;
}

}  // namespace velmora
