// The archive formats as the archive tool sees them: every entry of a VLA,
// VL2 or built-in unarchiver archive in directory order, and writers for VLA
// and VL2 archives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::tool {

enum class ArchiveFormat { Vla, Vl2, Unarc };

std::optional<ArchiveFormat> ParseArchiveFormat(std::string_view text);
// By the file's extension: ".vla", ".vl2", anything else the unarchiver format.
ArchiveFormat FormatOfPath(std::string_view path);

struct ArchiveEntry {
  std::string name;  // Shift-JIS, as stored
  uint8_t type = 0;  // compression type; always 0 outside VLA archives
  uint32_t storedSize = 0;
  uint32_t unpackedSize = 0;
  std::string_view data;  // the stored bytes, cut where the archive ends
};

struct ArchiveContents {
  std::vector<ArchiveEntry> entries;
  bool damaged = false;  // the directory ends early; `entries` holds those before
};

// `prefixBytes` is used for VLA archives only.
ArchiveContents ReadArchive(std::string_view bytes, ArchiveFormat format, uint32_t prefixBytes);

// The entry's bytes as a loader would see them: LZSS entries decoded, SPB
// pictures as a 24-bit BMP file. Nothing when an SPB picture has no size the
// engine can hold.
std::optional<std::string> UnpackEntry(const ArchiveEntry& entry);

const char* CompressionName(uint8_t type);

struct NewEntry {
  std::string name;  // Shift-JIS, `\` separated
  std::string data;  // as it is to be stored
  uint8_t type = 0;
  uint32_t unpackedSize = 0;
};

// Nothing when the entries do not fit the format's fields (count, offsets,
// sizes), or a VL2 name holds a quote.
std::optional<std::string> WriteVla(const std::vector<NewEntry>& entries, uint32_t prefixBytes);
std::optional<std::string> WriteVl2(const std::vector<NewEntry>& entries);

}  // namespace velmora::tool
