// The blend of two bytes that every mix of pictures uses: floor(a × b / 255).
// The table holds it for every pair; the row blenders compute the same value
// with shifts so that their loops vectorise, and the unit tests hold the two
// to byte equality.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// floor(a × b / 255) for a, b in 0 … 255, exact for every product up to 255².
constexpr uint8_t Scale255(unsigned a, unsigned b) {
  const unsigned x = a * b + 1;
  return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

using BlendTable = std::array<std::array<uint8_t, 256>, 256>;

// The table, built once.
const BlendTable& Blend();

}  // namespace velmora
