#pragma once

namespace velmora {

struct EngineState;

// A channel number argument. Numbers outside 0-199 name no channel and are
// reported instead of reaching past the channel table.
int ReadChannel(EngineState& state);

}  // namespace velmora
