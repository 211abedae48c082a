#pragma once

namespace velmora {

struct EngineState;

// Puts the game back to its starting state and the position at label `start`.
void ResetGame(EngineState& state);

}  // namespace velmora
