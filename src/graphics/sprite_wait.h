#pragma once

namespace velmora {

struct EngineState;

// `spwait n`: waits until the cell animation of sprite n completes a cycle.
// A sprite whose cells do not move (none, one cell, no delay, loop mode 3)
// ends the wait at once, and so does a pending reset, so it cannot hang.
void SpWait(EngineState& state);

}  // namespace velmora
