// Fuzz target: arbitrary bytes as an archive of the built-in unarchiver
// format; every entry's data is cut from the same bytes as extraction does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/vla_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  velmora::ReadBuiltinDirectory(bytes, [&](const velmora::BuiltinDirectoryEntry& entry) {
    const std::string_view data = velmora::ArchiveSlice(bytes, entry.position, entry.size);
    if (data.size() > size) __builtin_trap();
    return true;
  });
  return 0;
}
