// The wait of the second button family (`bexec`): hover looks follow the
// pointer until a click, a key, the wheel or the timeout gives a word.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// "S" and the sprite number of a clicked button, "LCLICK", "RCLICK",
// "TIMEOUT", a key's name …; empty when a reset ended the wait.
ByteString RunSpriteButtonWait(EngineState& state);

}  // namespace velmora
