// Fuzz target: arbitrary bytes as a VLA archive, with 0-3 prefix bytes taken
// from the first byte. Every entry the directory yields is then unpacked as
// the engine unpacks a BMP entry, from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/decompression.h"
#include "archive/vla_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t prefix = data[0] & 3;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  velmora::ReadVlaDirectory(bytes, prefix, [&](const velmora::VlaDirectoryEntry& entry) {
    const std::string_view stream =
        velmora::ArchiveSlice(bytes, uint64_t{prefix} + entry.absoluteOffset, entry.storedSize);
    velmora::LzssDecodeToString(stream, size_t{entry.unpackedSize} + 20);
    return true;
  });
  return 0;
}
