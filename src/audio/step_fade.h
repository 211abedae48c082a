// The fades that the script waits for: an attenuation walked one level at a
// time, the window's messages handled between the steps.
#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

struct EngineState;

// A fade time as the script gave it; an eighth of it in skip mode or while
// the skip key is held.
int32_t FadeTime(EngineState& state, int32_t ms);

// Walks from `from` to `to` in `timeMs`, calling `apply` with each level. The
// interval per level is the time over the levels between the music
// attenuation and silence (10 ms when there are none or there is no time);
// when a step falls behind, both the level step and the interval double, so
// the fade keeps to its time. Ends early when the program is closing.
void StepFade(EngineState& state, int32_t from, int32_t to, int32_t timeMs, const std::function<void(int32_t)>& apply);

}  // namespace velmora
