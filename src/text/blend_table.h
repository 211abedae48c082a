// The blend table every text blend uses: kBlendTable[a][b] = floor(a × b / 255),
// so scaling a channel by a coverage or its complement is one look-up.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

using BlendRow = std::array<uint8_t, 256>;

inline constexpr std::array<BlendRow, 256> kBlendTable = [] {
  std::array<BlendRow, 256> table{};
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) table[a][b] = static_cast<uint8_t>(a * b / 255);
  }
  return table;
}();

// The three channels of a pixel darkened by a coverage v: p × (255 − v) / 255.
inline void DarkenPixel(uint8_t* pixel, uint8_t v) {
  const BlendRow& keep = kBlendTable[255 - v];
  pixel[0] = keep[pixel[0]];
  pixel[1] = keep[pixel[1]];
  pixel[2] = keep[pixel[2]];
}

}  // namespace velmora
