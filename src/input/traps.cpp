/*
 * Lets a script jump to a label when the player clicks or a deadline passes. The commands store
 * label, state and click flags in `state.input`, and the check run between statements tests at
 * most one of the two traps, the timer trap first. A firing uses up the label, so a trap jumps
 * once and must then be set again. While a trap is stopped, a firing is only noted in its state,
 * and `resume` makes the jump later.
 */
#include "input/traps.h"

#include "input/waits.h"
#include "interp/command_targets.h"
#include "script/label_table.h"

namespace velmora {
namespace {

using platform::MessageKind;
using platform::MouseButton;

enum class TrapArgument { Label, Off, Stop, Resume };

// `*label`, or one of the words off, stop and resume.
std::optional<TrapArgument> ReadTrapArgument(EngineState& state, ByteString& label) {
  const char c = SkipBlanks(state.script);
  if (c == '*') {
    label = ReadLabel(state);
    return TrapArgument::Label;
  }
  const char lower = LowerAscii(c);
  // Only a letter that can begin one of the three words lets the word be read; anything else goes
  // back to the caller, which reports its own error.
  if (lower != 'o' && lower != 's' && lower != 'r') return std::nullopt;
  ByteString word;
  ReadWord(state.script, word);
  if (word == "off") return TrapArgument::Off;
  if (word == "stop") return TrapArgument::Stop;
  if (word == "resume") return TrapArgument::Resume;
  return std::nullopt;
}

// `resume`: a firing that came while stopped is carried out now.
void Resume(EngineState& state, ByteString& label, TrapState& trapState) {
  if (trapState == TrapState::FiredWhileStopped) {
    // The label is moved out before the jump, because `label` refers to the trap itself. A move
    // need not leave the source empty, so `clear` makes sure the trap is off.
    const ByteString target = std::move(label);
    label.clear();
    JumpToLabel(state, target);
  }
  trapState = TrapState::Armed;
}

// off, stop and resume act alike on both traps.
void ApplyTrapWord(EngineState& state, TrapArgument word, ByteString& label, TrapState& trapState) {
  switch (word) {
    case TrapArgument::Off:
      // The state is left alone here; setting a new label arms the trap again.
      label.clear();
      break;
    case TrapArgument::Stop:
      trapState = TrapState::Stopped;
      break;
    case TrapArgument::Resume:
      Resume(state, label, trapState);
      break;
    case TrapArgument::Label:
      break;
  }
}

// Shared tail of the click-trap commands. They set their click flags before calling it, so the
// flags change even when the argument turns out to be off, stop or resume.
void HandleClickTrapArgument(EngineState& state) {
  ClickTrap& trap = state.input.clickTrap;
  ByteString label;
  const auto argument = ReadTrapArgument(state, label);
  if (!argument) Fail("エラー", "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。");
  if (*argument != TrapArgument::Label) {
    ApplyTrapWord(state, *argument, trap.label, trap.state);
    return;
  }
  // Only a new label gives the checks back to the click trap; the words returned above without
  // touching the timer trap.
  state.input.timerTrap.set = false;
  trap.label = std::move(label);
  trap.state = TrapState::Armed;
  // Input made before the trap was set cannot fire it.
  state.platform->RemoveMessages(MessageKind::ButtonUp, MouseButton::Left);
  state.platform->RemoveMessages(MessageKind::Char);
}

void Trap(EngineState& state) {
  ClickTrap& trap = state.input.clickTrap;
  // A plain trap answers to left clicks alone, so flags left by earlier variants are cleared.
  trap.leftOrRight = trap.skipFires = trap.rightOnly = false;
  HandleClickTrapArgument(state);
}

void LrTrap(EngineState& state) {
  state.input.clickTrap.leftOrRight = true;
  // `rightOnly` must go, since it would shut out left clicks in the check. `skipFires` keeps its
  // earlier value.
  state.input.clickTrap.rightOnly = false;
  HandleClickTrapArgument(state);
}

void RTrap(EngineState& state) {
  state.input.clickTrap.rightOnly = true;
  state.input.clickTrap.leftOrRight = false;
  HandleClickTrapArgument(state);
}

void LrTrap2(EngineState& state) {
  ClickTrap& trap = state.input.clickTrap;
  trap.leftOrRight = trap.skipFires = true;
  trap.rightOnly = false;
  HandleClickTrapArgument(state);
}

void Trap2(EngineState& state) {
  state.input.clickTrap.skipFires = true;
  HandleClickTrapArgument(state);
}

void TimerTrapCommand(EngineState& state) {
  TimerTrap& trap = state.input.timerTrap;
  ByteString label;
  const auto argument = ReadTrapArgument(state, label);
  if (!argument) {
    Fail("エラー", "timertrap命令の第一パラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。");
  }
  if (*argument != TrapArgument::Label) {
    ApplyTrapWord(state, *argument, trap.label, trap.state);
    return;
  }
  // From here on the click trap is not tested. `off` clears the label but not this flag, so it
  // does not bring the click trap back.
  trap.set = true;
  trap.label = std::move(label);
  trap.state = TrapState::Armed;
  ExpectComma(state.script);
  // The sum may wrap: 4294967000 + 500 gives 204. `Reached` compares by signed difference, so the
  // deadline still lies 500 ms ahead.
  trap.deadline = state.platform->Now() + static_cast<uint32_t>(ReadNumber(state));
}

void LrTrapValue(EngineState& state) {
  const char c = SkipBlanks(state.script);
  if (c == '%') {
    const int n = ReadNumericVariableNumber(state);
    // Zeroed at once, so the script can tell "no click yet" from the 1 or -1 stored later.
    NumericVariable(state, n) = 0;
    state.input.clickResultVariable = n;
    state.input.clickResultPending = true;
    return;
  }
  ByteString word;
  // For any other first letter `word` stays empty and fails the test below.
  if (LowerAscii(c) == 'o') ReadWord(state.script, word);
  if (word != "off") Fail("エラー", "getclick命令の引数は数字変数です");
  state.input.clickResultPending = false;
}

// A trap that fires: the jump, or while stopped the note for `resume`.
void Fire(EngineState& state, ByteString& label, TrapState& trapState, bool clearsRequests) {
  // Once a firing is noted, further ones are ignored, and their requests stay for whoever else
  // handles them.
  if (trapState == TrapState::FiredWhileStopped) return;
  if (clearsRequests) {
    state.window.advanceRequest = false;
    state.window.rightClickRequest = false;
  }
  if (trapState == TrapState::Stopped) {
    // The label is kept, because `resume` needs it for the jump.
    trapState = TrapState::FiredWhileStopped;
    return;
  }
  const ByteString target = std::move(label);
  label.clear();
  JumpToLabel(state, target);
}

// A release waiting in the queue is taken without being dispatched.
bool TakeWaitingLeftRelease(EngineState& state) {
  return state.platform->TakeFirstMessage(MessageKind::ButtonUp, MouseButton::Left);
}

void CheckClickTrap(EngineState& state) {
  ClickTrap& trap = state.input.clickTrap;
  // With `rightOnly` the queue is not touched, so a waiting left release is still dispatched
  // normally.
  if (!trap.rightOnly && TakeWaitingLeftRelease(state)) {
    // The release itself is not dispatched, so there is no request to clear
    // unless the trap is stopped.
    Fire(state, trap.label, trap.state, trap.state == TrapState::Stopped);
    return;
  }
  const WindowState& window = state.window;
  // `rightOnly` overrides skip mode as well: after `r_trap`, this is false even if `skipFires` is
  // still set.
  const bool byLeft = !trap.rightOnly && (window.advanceRequest || (trap.skipFires && state.text.skipMode));
  const bool byRight = window.rightClickRequest && (trap.leftOrRight || trap.rightOnly);
  if (byLeft || byRight) Fire(state, trap.label, trap.state, true);
}

}  // namespace

void RunTrapChecks(EngineState& state) {
  TimerTrap& timer = state.input.timerTrap;
  if (timer.set) {
    if (!timer.label.empty() && Reached(state.platform->Now(), timer.deadline)) {
      // Passing time is no click, so pending click requests are left in place.
      Fire(state, timer.label, timer.state, false);
    }
    // Returns even when the timer did not fire or has no label left: while `set` holds, clicks
    // cannot fire a trap.
    return;
  }
  if (!state.input.clickTrap.label.empty()) CheckClickTrap(state);
}

constexpr CommandRow kCommands[] = {
    {"trap", Trap},
    {"lr_trap", LrTrap},
    {"r_trap", RTrap},
    {"lr_trap2", LrTrap2},
    {"trap2", Trap2},
    {"timertrap", TimerTrapCommand},
    {"lr_trap_value", LrTrapValue},
};

std::span<const CommandRow> TrapCommands() { return kCommands; }

}  // namespace velmora
