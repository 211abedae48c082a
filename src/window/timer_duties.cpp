/*
 * Hands the window timer's tick to the audio service, which does the work.
 */
#include "window/timer_duties.h"

#include "audio/audio_service.h"
#include "startup/engine_state.h"

namespace velmora {

void RunTimerDuties(EngineState& state) { RunAudioTimerDuties(state); }

}  // namespace velmora
