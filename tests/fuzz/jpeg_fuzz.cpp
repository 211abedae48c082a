// Fuzz target: arbitrary bytes as a JPEG file. Decoding either refuses them,
// leaving the surface empty, or fills a 24-bit surface of the picture's size.
#include <cstdint>
#include <cstdlib>

#include "graphics/jpeg_picture.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::Surface surface;
  if (velmora::ReadJpegPicture({data, size}, surface)) {
    Check(surface.BitCount() == 24 && surface.pixels.size() == surface.imageBytes && surface.width > 0);
  } else {
    Check(surface.Empty());
  }
  return 0;
}
