#pragma once

namespace velmora {

struct EngineState;

// Runs the one-time initialisation, then the initialisation cycle forever:
// load the script, run the define block, run the game until definereset.
// Leaves only by an exception (the end of the run).
[[noreturn]] void InitialiseEngine(EngineState& state);

}  // namespace velmora
