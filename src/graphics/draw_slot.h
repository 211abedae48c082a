// Drawing the current cell of an image slot onto a 24-bit surface with the
// slot's transparency mode and alpha.
#pragma once

#include <cstdint>

#include "graphics/dirty_rect.h"

namespace velmora {

struct ImageSlot;
struct Surface;

// Draws the slot's current cell (limited to the last cell) with its top-left
// corner at (x, y), within `clip` (already limited to the target). Only 8-bit
// and 24-bit pictures are drawn, the alpha layout only from 24-bit ones.
void DrawSlot(const ImageSlot& slot, Surface& target, const PixelBounds& clip, int32_t x, int32_t y);

// Whether the pixel (x within the current cell, y from the top) is
// transparent: the mask above 240 in alpha layout, the key colour in the key
// modes, never in copy mode or for pictures other than 8-bit and 24-bit.
bool IsTransparentAt(const ImageSlot& slot, int32_t x, int32_t y);

}  // namespace velmora
