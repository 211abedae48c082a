/*
 * Provides the script's timed waits and its stopwatch. `wait` and `delay` differ only in whether a
 * click or skipping may end them, while the stopwatch commands all measure from the shared
 * `timerBase`.
 */
#include "input/wait_commands.h"

#include "input/idle_step.h"
#include "input/waits.h"
#include "interp/command_targets.h"

namespace velmora {
namespace {

void Wait(EngineState& state) { TimedWait(state, ReadNumber(state), false); }

void Delay(EngineState& state) { TimedWait(state, ReadNumber(state), true); }

void ResetTimer(EngineState& state) { state.input.timerBase = state.platform->Now(); }

// Neither input nor a pending reset ends it.
void WaitTimer(EngineState& state) {
  const int32_t ms = ReadNumber(state);
  // Counted from the last reset, not from now: 400 ms after it, a wait of 1000 lasts about 600
  // more, and a time already past skips the loop.
  state.input.stopwatchDeadline = state.input.timerBase + static_cast<uint32_t>(ms);
  MessageStepWithPause(state);
  bool animating = true;
  while (!Reached(state.platform->Now(), state.input.stopwatchDeadline)) {
    // Pauses only when no message was waiting, so a full queue is worked off without delay.
    if (!MessageStep(state)) PauseUntil(state, kIdlePauseMs, state.input.stopwatchDeadline, animating);
    animating = IdleStep(state);
  }
}

void GetTimer(EngineState& state) {
  const int n = ReadNumericTarget(state, "gettimerの引数は数字変数です。");
  // Unsigned subtraction stays right when the clock wraps between reset and reading.
  NumericVariable(state, n) = static_cast<int32_t>(state.platform->Now() - state.input.timerBase);
  ClampToLimits(state.vars);
}

constexpr CommandRow kCommands[] = {
    {"wait", Wait}, {"delay", Delay}, {"resettimer", ResetTimer}, {"waittimer", WaitTimer}, {"gettimer", GetTimer},
};

}  // namespace

std::span<const CommandRow> WaitCommands() { return kCommands; }

}  // namespace velmora
