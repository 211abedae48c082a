#pragma once

namespace velmora {

struct EngineState;

// "config.txt": a line beginning with "cdfadeoff" switches CD fades off.
void ReadConfigFile(EngineState& state);

}  // namespace velmora
