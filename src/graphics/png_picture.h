// PNG pictures in the engine's surface layout.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/surface.h"

namespace velmora {

// Decodes a PNG into a new 24-bit surface. With `alphaLayout` the surface is
// twice the picture's width: each of the `cellCount` cells holds its colour
// image on the left and its transparency on the right (0 opaque, 255 fully
// transparent, in all three bytes), the layout alpha-mode slots draw from;
// a picture without transparency gets an all-opaque right half. Without it
// the colours are kept and any transparency is dropped. False, with the
// surface empty, for a damaged file or a size outside the surface bounds.
bool ReadPngPicture(std::span<const uint8_t> bytes, bool alphaLayout, int cellCount, Surface& surface);

}  // namespace velmora
