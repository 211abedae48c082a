#pragma once

namespace velmora {

struct EngineState;

// Window timer 1, every 30 ms: the periodic duties of sound, CD audio and
// movies, once the start delay has run out.
void RunTimerDuties(EngineState& state);

}  // namespace velmora
