#pragma once

#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// Shows one gathered segment of display text in the text window.
// `scriptPositions`, when the segment was gathered from the script, holds for
// each byte the script position after what it came from, so that a wait
// handed to the textgosub routine in mid-segment returns to the rest of it;
// without them the routine returns to the script position as it stands.
void DisplayText(EngineState& state, const ByteString& segment, const std::vector<int32_t>* scriptPositions = nullptr);

}  // namespace velmora
