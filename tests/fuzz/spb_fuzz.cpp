// Fuzz target: arbitrary bytes as an SPB picture. Streams that ask for more
// than 65,536 pixels are skipped to keep each run short; the decoder's own
// size bounds are covered by the unit tests.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/decompression.h"
#include "graphics/surface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Past the end the stream reads as 1 bits, so short inputs have 0xFF sides.
  auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t{0xFF}; };
  const uint32_t width = uint32_t{byte(0)} << 8 | byte(1);
  const uint32_t height = uint32_t{byte(2)} << 8 | byte(3);
  if (uint64_t{width} * height > (1u << 16)) return 0;
  velmora::Surface surface;
  velmora::SpbDecode(std::string_view(reinterpret_cast<const char*>(data), size), surface);
  return 0;
}
