#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// Shows one gathered segment of display text in the text window.
void DisplayText(EngineState& state, const ByteString& segment, int mode);

}  // namespace velmora
