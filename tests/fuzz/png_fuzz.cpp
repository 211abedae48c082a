// Fuzz target: arbitrary bytes as a PNG file, decoded both plainly and in the
// alpha layout with a cell count taken from the input's length. A decoded
// surface must be 24-bit and as wide as the layout says.
#include <cstdint>
#include <cstdlib>

#include "graphics/png_picture.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::Surface plain;
  const bool decoded = velmora::ReadPngPicture({data, size}, false, 1, plain);
  Check(decoded != plain.Empty());
  velmora::Surface layered;
  const int cells = static_cast<int>(size % 7) + 1;
  if (velmora::ReadPngPicture({data, size}, true, cells, layered)) {
    Check(layered.BitCount() == 24 && layered.pixels.size() == layered.imageBytes);
    Check(!decoded || layered.width == 2 * plain.width);
  }
  return 0;
}
