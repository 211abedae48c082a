#include "window/timer_duties.h"

#include "audio/audio_service.h"
#include "startup/engine_state.h"

namespace velmora {

void RunTimerDuties(EngineState& state) {
  if (state.window.timerStartDelay < 0) {
    ++state.window.timerStartDelay;
    return;
  }
  RunAudioTimerDuties(state);
}

}  // namespace velmora
