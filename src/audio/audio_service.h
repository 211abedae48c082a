// What the rest of the engine calls of audio: the service that runs beside
// the script, the window timer's duties, and the stops of a reset, an error
// and the shutdown.
#pragma once

#include <cstdint>

namespace velmora {

struct EngineState;

// Started by the first game reset: a thread with a window, passes on the
// virtual clock headless.
void StartAudioService(EngineState& state);
// One pass of the service; the result is the pause before the next one.
uint32_t RunAudioServicePass(EngineState& state);
// Headless: `ms` virtual milliseconds passed. Mixes exactly 48 frames a
// millisecond (written to --audio-out) and runs the service passes due.
void AdvanceAudioClock(EngineState& state, uint32_t ms);

// The 30 ms window-timer duties: sounds that have ended are freed.
void RunAudioTimerDuties(EngineState& state);

// A reset of the game state: looping sounds and the players stop, one-shot
// sounds play on.
void ResetAudio(EngineState& state);
// The players stop (with their fade-outs); with `stopSounds` the looping
// channels and a looping wave too.
void StopAllAudio(EngineState& state, bool stopSounds);
// An error report: everything stops at once, without fades.
void SilenceAudio(EngineState& state);
// The end of the process: the service ends and every sound stops.
void ShutDownAudio(EngineState& state);

}  // namespace velmora
