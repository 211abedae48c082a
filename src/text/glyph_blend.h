// Blending one drawn cell into a 24-bit surface.
#pragma once

#include <cstdint>

#include "graphics/surface.h"
#include "text/ink.h"

namespace velmora {

// Each channel p of the pixels under the cell at (x, y) becomes
// min(255, p × (255 − v) / 255 + c × v / 255) for the cell's coverage v and
// the ink's channel c. With the shadow on and no distance, the pixel right of
// each cell pixel is darkened by that pixel's coverage in the same pass, so
// the next cell pixel is blended over it; with a distance, all the shadow
// pixels are darkened first. Parts outside the surface are dropped.
void BlendCell(Surface& target, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink,
               const ShadowPlacement& shadow);

// The blend of a ruby cell: as BlendCell, and with the shadow on every pixel
// of coverage above 64 divides the channels of the pixel to its right by 4.
void BlendRubyCell(Surface& target, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink,
                   bool shadow);

// The rectangle a cell's blend touched and that must be shown: the cell,
// enlarged by the shadow distance when one is set.
PixelRect CellArea(int x, int y, int width, int height, const ShadowPlacement& shadow);

}  // namespace velmora
