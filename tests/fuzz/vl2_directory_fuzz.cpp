// Fuzz target: arbitrary bytes as a VL2 archive's directory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/vl2_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::Vl2Directory directory;
  velmora::ReadVl2Directory(std::string_view(reinterpret_cast<const char*>(data), size), 0, directory);
  return 0;
}
