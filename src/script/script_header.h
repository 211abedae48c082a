#pragma once

namespace velmora {

struct EngineState;

// Reads the first-line header: the screen mode (";mode800", ";mode400",
// ";mode320") and the first global variable number (";value" or ",value").
void ApplyScriptHeader(EngineState& state);

}  // namespace velmora
