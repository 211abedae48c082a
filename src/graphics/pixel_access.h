// Reading one pixel of a picture whatever its layout, for the few places
// that work pixel by pixel on pictures of any kind.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace velmora {

struct Bgr {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;

  bool operator==(const Bgr&) const = default;
};

// The colour at (x, y), y from the top, of an 8-bit (through its colour
// table) or 24-bit surface; black for other layouts and outside the picture.
inline Bgr PixelAt(const Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return {};
  const uint8_t* row = surface.Row(y);
  if (surface.BitCount() == 24) return {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  if (surface.BitCount() == 8) {
    const uint8_t* entry = surface.ColourTable() + kColourEntrySize * row[x];
    return {entry[0], entry[1], entry[2]};
  }
  return {};
}

inline void StorePixel(uint8_t* at, Bgr colour) {
  at[0] = colour.blue;
  at[1] = colour.green;
  at[2] = colour.red;
}

}  // namespace velmora
