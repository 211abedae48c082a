// Fuzz target: arbitrary bytes as an LZSS stream, decoded into a buffer whose
// size comes from the first two bytes, and as data that the encoder packs and
// the decoder must give back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "archive/decompression.h"
#include "archive/lzss_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t capacity = size_t{data[0]} << 8 | data[1];
  const std::string_view input(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string out = velmora::LzssDecodeToString(input, capacity);
  if (out.size() > capacity || out.size() > velmora::LzssMaxOutput(input.size())) std::abort();
  if (velmora::LzssDecodeToString(velmora::LzssEncode(input), input.size()) != input) std::abort();
  return 0;
}
