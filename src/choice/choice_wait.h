// The built-in choice wait: the choices drawn in the text window from the
// text cursor on, the one under the pointer highlighted, until the player
// clicks one.
#pragma once

#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// The index of the chosen text, or -1 when a reset ended the wait.
int32_t RunChoiceWait(EngineState& state, const std::vector<ByteString>& texts);

}  // namespace velmora
