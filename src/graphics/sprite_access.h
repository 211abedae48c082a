// Sprite and standing-picture numbers and letters as commands read them.
#pragma once

#include <cstdint>

#include "graphics/sprite_table.h"

namespace velmora {

struct EngineState;

// A sprite number read as a numeric expression; outside 0 … 999 is fatal.
Sprite& ReadSprite(EngineState& state);
Sprite& CheckedSprite(EngineState& state, int32_t n);

}  // namespace velmora
