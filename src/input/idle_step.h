// What runs once per pass of every wait: animation while the player waits.
#pragma once

namespace velmora {

struct EngineState;

void IdleStep(EngineState& state);

}  // namespace velmora
