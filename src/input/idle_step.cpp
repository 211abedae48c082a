#include "input/idle_step.h"

#include "startup/engine_state.h"

namespace velmora {

// The Lua animation callback, layer-plug-in timers, cell animation and the
// showing of what they changed join here as their subsystems arrive.
bool IdleStep(EngineState&) { return false; }

}  // namespace velmora
