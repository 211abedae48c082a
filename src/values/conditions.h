// The condition list of `if` and `notif`: comparisons joined by & or |.
#pragma once

namespace velmora {

struct EngineState;

// Reads the condition list at the script position and leaves the position
// after it. Returns whether the rest of the line runs; `negated` is notif.
bool ReadConditionList(EngineState& state, bool negated);

}  // namespace velmora
