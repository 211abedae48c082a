// The waveform player (`wave`, `waveloop`, the `v` voice shortcut) and the
// MIDI player (`play`, `playonce`): one piece each, played whole. A looping
// piece loops in the mixer, so it joins at the sample.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

void PlayWave(EngineState& state, const ByteString& name, bool loop);
void StopWave(EngineState& state);
// True while a non-looping wave plays.
bool IsWavePlaying(EngineState& state);

void PlayMidi(EngineState& state, const ByteString& name, bool loop);
void StopMidi(EngineState& state);

}  // namespace velmora
