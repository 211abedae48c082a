// Number displays (`prnum`): a value drawn in three character cells during
// composition, with the glyph technique of display text.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace velmora {

struct EngineState;

// Draws the value written as "%3d" (its first three characters: a longer
// number is cut) with its top-left at (x, y), each character w wide and h
// high, in the colour 0xRRGGBB, face "ＭＳ ゴシック" at normal weight, no
// shadow. Three cells: 3w × h pixels; parts outside the target are dropped.
void DrawNumberDisplay(EngineState& state, Surface& target, int32_t value, int x, int y, int w, int h, int32_t colour);

}  // namespace velmora
