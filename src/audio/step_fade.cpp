/*
 * Runs a fade as a blocking loop that applies a level, handles messages, sleeps out the interval
 * and moves on.
 */
#include "audio/step_fade.h"

#include "input/key_state.h"
#include "input/waits.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr uint32_t kNoTimeIntervalMs = 10;

}  // namespace

int32_t FadeTime(EngineState& state, int32_t ms) { return state.text.skipMode || SkipKeyHeld(state) ? ms / 8 : ms; }

void StepFade(EngineState& state, int32_t from, int32_t to, int32_t timeMs, const std::function<void(int32_t)>& apply) {
  const int32_t levels = 100 - state.audio.musicAttenuation;
  // With an attenuation of 20, 2000 ms over 80 levels is 25 ms each. A time below the level count
  // gives 0, so every step counts as late.
  uint32_t interval = (levels <= 0 || timeMs <= 0) ? kNoTimeIntervalMs : static_cast<uint32_t>(timeMs / levels);
  const int32_t direction = to >= from ? 1 : -1;
  int32_t step = 1;
  int32_t level = from;
  for (;;) {
    const uint32_t start = state.platform->Now();
    apply(level);
    if (level == to) return;
    MessageStepWithPause(state);
    if (state.startup.quitRequested) return;
    const uint32_t elapsed = state.platform->Now() - start;
    if (elapsed < interval) {
      state.platform->Sleep(interval - elapsed);
    } else {
      state.platform->Sleep(1);
      step *= 2;
      interval *= 2;
    }
    level += direction * step;
    // Doubled steps can pass the target; the loop ends only on an exact match.
    if ((direction > 0 && level > to) || (direction < 0 && level < to)) level = to;
  }
}

}  // namespace velmora
