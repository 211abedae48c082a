#pragma once

namespace velmora {

struct EngineState;

// Reads the whole script into the script buffer and applies its header.
void LoadScript(EngineState& state);
// Drops the script buffer at the end of an initialisation cycle.
void FreeScript(EngineState& state);

}  // namespace velmora
