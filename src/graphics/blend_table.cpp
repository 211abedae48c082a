/*
 * Fills the byte-blend table on the first call and returns that same table from then on.
 */
#include "graphics/blend_table.h"

namespace velmora {

const BlendTable& Blend() {
  static const BlendTable table = [] {
    BlendTable t{};
    for (unsigned a = 0; a < 256; ++a) {
      for (unsigned b = 0; b < 256; ++b) t[a][b] = static_cast<uint8_t>(a * b / 255);
    }
    return t;
  }();
  return table;
}

}  // namespace velmora
