/*
 * Turns archive bytes into a list of entries, and a list of entries back into archive bytes.
 * Reading keeps views into the caller's bytes instead of copies, so those bytes must outlive the
 * result; unpacking is a separate step for one entry at a time. The writers build the directory
 * first, because the header depends on its length, and then append the data in the same order.
 * They store data as given, so compression, type and unpacked size are up to the caller.
 */
#include "arc_formats.h"

#include <limits>

#include "archive/byte_cursor.h"
#include "archive/decompression.h"
#include "archive/file_lookup.h"
#include "archive/vl2_directory.h"
#include "archive/vla_directory.h"
#include "graphics/bmp_decoder.h"
#include "graphics/surface.h"

namespace velmora::tool {
namespace {

// Kept in 64 bits so that sums of sizes can be compared with the 32-bit limit before they are
// narrowed.
constexpr uint64_t kMaxField = std::numeric_limits<uint32_t>::max();
// The entry count is written in two bytes.
constexpr size_t kMaxVlaEntries = 65535;

// Keeps the low 16 bits, high byte first: 0x1234 becomes 12 34.
void AppendBe16(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 8);
  out += static_cast<char>(v);
}
void AppendBe32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}
void AppendLe32(std::string& out, uint32_t v) {
  for (int shift = 0; shift <= 24; shift += 8) out += static_cast<char>(v >> shift);
}

}  // namespace

std::optional<ArchiveFormat> ParseArchiveFormat(std::string_view text) {
  if (text == "vla") return ArchiveFormat::Vla;
  if (text == "vl2") return ArchiveFormat::Vl2;
  if (text == "unarc") return ArchiveFormat::Unarc;
  return std::nullopt;
}

ArchiveFormat FormatOfPath(std::string_view path) {
  const size_t dot = path.rfind('.');
  // Case is folded below, so "Data.VLA" counts as a VLA archive, while ParseArchiveFormat takes
  // lower case only.
  std::string extension(dot == std::string_view::npos ? "" : path.substr(dot + 1));
  for (char& c : extension) c = LowerAscii(c);
  if (extension == "vla") return ArchiveFormat::Vla;
  if (extension == "vl2") return ArchiveFormat::Vl2;
  return ArchiveFormat::Unarc;
}

ArchiveContents ReadArchive(std::string_view bytes, ArchiveFormat format, uint32_t prefixBytes) {
  ArchiveContents contents;
  switch (format) {
    case ArchiveFormat::Vla:
      contents.damaged =
          ReadVlaDirectory(bytes, prefixBytes, [&](const VlaDirectoryEntry& e) {
            // Offsets in the directory do not count the prefix, so it is added here, in 64 bits so
            // that the sum cannot wrap.
            const std::string_view data = ArchiveSlice(bytes, uint64_t{prefixBytes} + e.absoluteOffset, e.storedSize);
            contents.entries.push_back({std::string(e.name), e.compression, e.storedSize, e.unpackedSize, data});
            return true;
          }) == DirectoryEnd::Damaged;
      break;
    case ArchiveFormat::Vl2:
      contents.damaged = !ReadVl2Entries(bytes, [&](std::string_view name, uint32_t offset, uint32_t size) {
        // This directory gives one size and no compression type, so both sizes are equal and the
        // type is stored.
        contents.entries.push_back({std::string(name), kStored, size, size, ArchiveSlice(bytes, offset, size)});
      });
      break;
    case ArchiveFormat::Unarc:
      contents.damaged = ReadBuiltinDirectory(bytes, [&](const BuiltinDirectoryEntry& e) {
                           contents.entries.push_back(
                               {std::string(e.name), kStored, e.size, e.size, ArchiveSlice(bytes, e.position, e.size)});
                           return true;
                         }) == DirectoryEnd::Damaged;
      break;
  }
  return contents;
}

std::optional<std::string> UnpackEntry(const ArchiveEntry& entry) {
  // An entry cut short by the end of the archive yields the bytes that are there, since substr
  // clamps the length.
  if (entry.type == kStored) return std::string(entry.data.substr(0, entry.unpackedSize));
  if (entry.type == kSpbPicture) {
    Surface surface;
    if (!SpbDecode(entry.data, surface)) return std::nullopt;
    return EncodeBmp(surface);
  }
  // Every other type is LZSS, as the engine reads it.
  return LzssDecodeToString(entry.data, entry.unpackedSize);
}

// For display only: a type shown as unknown is still unpacked as LZSS.
const char* CompressionName(uint8_t type) {
  switch (type) {
    case kStored:
      return "stored";
    case kSpbPicture:
      return "spb";
    case kLzss:
      return "lzss";
    default:
      return "unknown";
  }
}

std::optional<std::string> WriteVla(const std::vector<NewEntry>& entries, uint32_t prefixBytes) {
  if (entries.size() > kMaxVlaEntries) return std::nullopt;
  std::string directory;
  uint64_t offset = 0;
  for (const NewEntry& e : entries) {
    // A zero byte ends the name in the directory, so one inside a name would shift the fields
    // after it. The size is checked before the casts below can lose bits.
    if (e.name.find('\0') != std::string::npos || offset + e.data.size() > kMaxField) return std::nullopt;
    directory += e.name;
    directory += '\0';
    directory += static_cast<char>(e.type);
    // Relative to the start of the data, not of the file.
    AppendBe32(directory, static_cast<uint32_t>(offset));
    AppendBe32(directory, static_cast<uint32_t>(e.data.size()));
    AppendBe32(directory, e.unpackedSize);
    offset += e.data.size();
  }
  // The 6 bytes are the count (2) and this offset (4); the prefix is left out. One entry named
  // "a.txt" takes 5 + 1 + 1 + 12 = 19 directory bytes, so its data starts at 25.
  const uint64_t dataOffset = 6 + directory.size();
  if (dataOffset + offset > kMaxField) return std::nullopt;
  std::string archive(prefixBytes, '\0');
  AppendBe16(archive, static_cast<uint32_t>(entries.size()));
  AppendBe32(archive, static_cast<uint32_t>(dataOffset));
  archive += directory;
  for (const NewEntry& e : entries) archive += e.data;
  return archive;
}

std::optional<std::string> WriteVl2(const std::vector<NewEntry>& entries) {
  std::string directory;
  uint64_t total = 0;
  for (const NewEntry& e : entries) {
    if (e.name.find('"') != std::string::npos) return std::nullopt;
    directory += '"' + e.name + '"';
    AppendLe32(directory, static_cast<uint32_t>(e.data.size()));
    total += e.data.size();
  }
  // Marks the end of the directory, where another entry would begin with a quote.
  directory += 'e';
  // Counts its own 4 bytes. A single entry named "a" takes 3 + 4 bytes, so with the end mark the
  // header is 12 long. No offsets are stored, so the data must follow in directory order.
  const uint64_t headerSize = 4 + directory.size();
  // Also covers the sizes narrowed in the loop: one that did not fit makes the total too large,
  // and the directory is dropped.
  if (headerSize + total > kMaxField) return std::nullopt;
  std::string archive;
  AppendLe32(archive, static_cast<uint32_t>(headerSize));
  archive += directory;
  for (const NewEntry& e : entries) archive += e.data;
  return archive;
}

}  // namespace velmora::tool
