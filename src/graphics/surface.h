// A picture the engine composes into: 24-bit pixels, blue-green-red, rows
// bottom-up, each row padded to a multiple of four bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace velmora {

struct Surface {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<uint8_t> pixels;

  platform::DisplayImage View() const { return {pixels.data(), width, height, stride}; }
};

constexpr int SurfaceStride(int bitsPerPixel, int width) { return (bitsPerPixel * width + 31) / 32 * 4; }

// A black 24-bit surface.
Surface MakeSurface(int width, int height);

}  // namespace velmora
