// Fuzz target: arbitrary bytes as a cursor file. Decoding either refuses them
// or gives an image whose pixels fill exactly its size.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "window/cursor_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = velmora::DecodeCursorFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!image) return 0;
  const bool consistent = image->width > 0 && image->height > 0 &&
                          image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4;
  if (!consistent) std::abort();
  return 0;
}
