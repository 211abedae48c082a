// The building blocks of every wait: message steps that hand one window
// message to the window procedure, and the timed wait. Nothing blocks; each
// pass sleeps a little and runs the idle step.
#pragma once

#include <cstdint>

namespace velmora {

struct EngineState;

// The pauses of the message steps: before a step, and when none was waiting.
constexpr uint32_t kStepPauseMs = 2;
constexpr uint32_t kIdlePauseMs = 5;

// Each takes at most one message (accelerators first) and runs the window
// procedure on it; the result says whether one was processed.
bool MessageStep(EngineState& state);
// Sleeps 2 ms first.
bool MessageStepWithPause(EngineState& state);
// Sleeps 5 ms when no message was waiting.
bool MessageStepOrPause(EngineState& state);

// A wait's pause: `stepMs`, or while nothing animates as long as no input
// comes, up to `deadline`.
void PauseUntil(EngineState& state, uint32_t stepMs, uint32_t deadline, bool animating);

// Waits `ms` ms (a negative time ends after one pass). Pressing and
// releasing Enter ends it; a clickable wait also ends at a left click, while
// the skip key is held when a message arrives, and in skip mode.
void TimedWait(EngineState& state, int32_t ms, bool clickable);

// Whether `now` has reached `deadline` on the wrapping millisecond clock.
inline bool Reached(uint32_t now, uint32_t deadline) { return static_cast<int32_t>(now - deadline) >= 0; }

}  // namespace velmora
