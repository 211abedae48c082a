// A mouse cursor picture: top-down RGBA rows and the hot spot.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::platform {

struct CursorImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint8_t> rgba;  // width × height × 4 bytes
};

}  // namespace velmora::platform
