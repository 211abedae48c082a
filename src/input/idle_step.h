// What runs once per pass of every wait: animation while the player waits.
#pragma once

namespace velmora {

struct EngineState;

// Returns whether anything animates, so that the wait must look again soon.
bool IdleStep(EngineState& state);

}  // namespace velmora
