// The blend of two bytes that every mix of pictures and text uses:
// floor(a × b / 255). The table holds it for every pair; the row blenders
// compute the same value with shifts so that their loops vectorise, and the
// unit tests hold the two to byte equality.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

using BlendRow = std::array<uint8_t, 256>;
using BlendTable = std::array<BlendRow, 256>;

inline constexpr BlendTable kBlendTable = [] {
  BlendTable table{};
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) table[a][b] = static_cast<uint8_t>(a * b / 255);
  }
  return table;
}();

// floor(a × b / 255) for a, b in 0 … 255, exact for every product up to 255².
constexpr uint8_t Scale255(unsigned a, unsigned b) {
  const unsigned x = a * b + 1;
  return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

}  // namespace velmora
