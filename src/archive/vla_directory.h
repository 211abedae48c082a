// Directory readers of the two big-endian archive formats: VLA archives and
// the built-in unarchiver format. Both take the archive's bytes in memory and
// hand each entry, in directory order, to a visitor.
#pragma once

#include <cstdint>
#include <string_view>

#include "archive/byte_cursor.h"

namespace velmora {

// How a directory read ended.
enum class DirectoryEnd {
  Complete,  // every entry was read
  Stopped,   // the visitor asked to stop
  Damaged,   // the header or an entry runs past the end of the archive
};

struct VlaDirectoryEntry {
  std::string_view name;  // as stored, without its terminator
  uint8_t compression = 0;
  uint32_t absoluteOffset = 0;  // data-area offset + entry offset, counted after the prefix bytes
  uint32_t storedSize = 0;
  uint32_t unpackedSize = 0;
};

// Reads the directory of a VLA archive that starts with `prefixBytes`
// unread bytes. `visit(entry)` returns false to stop.
template <typename Visit>
DirectoryEnd ReadVlaDirectory(std::string_view archive, uint32_t prefixBytes, Visit&& visit) {
  ByteCursor cursor(archive, prefixBytes);
  uint16_t count = 0;
  uint32_t dataOffset = 0;
  if (!cursor.ReadU16Be(count) || !cursor.ReadU32Be(dataOffset)) return DirectoryEnd::Damaged;
  for (uint32_t i = 0; i < count; ++i) {
    VlaDirectoryEntry entry;
    uint32_t offset = 0;
    if (!cursor.ReadUntil('\0', entry.name) || !cursor.ReadU8(entry.compression) || !cursor.ReadU32Be(offset) ||
        !cursor.ReadU32Be(entry.storedSize) || !cursor.ReadU32Be(entry.unpackedSize)) {
      return DirectoryEnd::Damaged;
    }
    entry.absoluteOffset = dataOffset + offset;  // 32-bit, as the format counts
    if (!visit(entry)) return DirectoryEnd::Stopped;
  }
  return DirectoryEnd::Complete;
}

struct BuiltinDirectoryEntry {
  std::string_view name;
  uint64_t position = 0;  // data-area offset + entry offset, from the start of the file
  uint32_t size = 0;
};

// Reads the directory of an archive in the built-in unarchiver format.
template <typename Visit>
DirectoryEnd ReadBuiltinDirectory(std::string_view archive, Visit&& visit) {
  ByteCursor cursor(archive);
  uint16_t count = 0;
  uint32_t dataOffset = 0;
  if (!cursor.ReadU16Be(count) || !cursor.ReadU32Be(dataOffset)) return DirectoryEnd::Damaged;
  for (uint32_t i = 0; i < count; ++i) {
    BuiltinDirectoryEntry entry;
    uint32_t offset = 0;
    if (!cursor.ReadUntil('\0', entry.name) || !cursor.ReadU32Be(offset) || !cursor.ReadU32Be(entry.size)) {
      return DirectoryEnd::Damaged;
    }
    entry.position = uint64_t{dataOffset} + offset;
    if (!visit(entry)) return DirectoryEnd::Stopped;
  }
  return DirectoryEnd::Complete;
}

}  // namespace velmora
