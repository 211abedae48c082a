// The little command language of extended buttons: sprites hidden, moved,
// switched to a cell, and sounds played while the pointer is over a button.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// Runs the commands left to right; each change marks its sprite dirty, and
// the caller shows the result. A malformed string is fatal.
void RunHoverCommands(EngineState& state, const ByteString& commands);

}  // namespace velmora
