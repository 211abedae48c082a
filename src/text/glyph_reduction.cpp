/*
 * Shrinks an enlarged glyph to a third of its size, turning each separate 3 × 3 block into one
 * smoothed coverage value.
 */
#include "text/glyph_reduction.h"

#include <cstddef>

namespace velmora {

void ReduceSupersampled(const uint8_t* big, int stride, int width, int height, uint8_t* out) {
  for (int j = 0; j < height; ++j) {
    const uint8_t* up = big + static_cast<ptrdiff_t>(3 * j) * stride;
    const uint8_t* middle = up + stride;
    const uint8_t* down = middle + stride;
    uint8_t* row = out + static_cast<ptrdiff_t>(j) * width;
    for (int i = 0; i < width; ++i) {
      const int c = 3 * i + 1;
      const int corners = up[c - 1] + up[c + 1] + down[c - 1] + down[c + 1];
      const int sides = up[c] + down[c] + middle[c - 1] + middle[c + 1];
      // The weights add up to 16, so a fully covered block gives 16 × 255 >> 4 = 255 and the cast
      // never cuts.
      row[i] = static_cast<uint8_t>((4 * middle[c] + 2 * sides + corners) >> 4);
    }
  }
}

}  // namespace velmora
