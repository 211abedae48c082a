// The reduction of a glyph drawn at three times its size to coverage values.
#pragma once

#include <cstdint>

namespace velmora {

// For every output pixel (i, j) of a width × height cell, the 3 × 3 block of
// `big` centred on (3i + 1, 3j + 1), weighted 1-2-1 / 2-4-2 / 1-2-1 and
// divided by 16: out[j × width + i]. `big` is at least 3·width × 3·height,
// rows `stride` bytes apart.
void ReduceSupersampled(const uint8_t* big, int stride, int width, int height, uint8_t* out);

}  // namespace velmora
