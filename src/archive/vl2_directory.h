// The VL2 directory: the entries of "00.vl2" … "99.vl2" by lower-cased name,
// a later archive (or a later entry of one archive) replacing an earlier one.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "archive/byte_cursor.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

struct Vl2Record {
  uint8_t archive = 0;  // 0-99
  uint32_t offset = 0;  // file position of the entry's data
  uint32_t size = 0;
};

using Vl2Directory = std::unordered_map<ByteString, Vl2Record, ByteStringHash, std::equal_to<>>;

// Reads the directory of one VL2 archive: `visit(name, offset, size)` for
// each entry in order, the name as stored. False when the directory is
// damaged (a byte other than `"` or `e` where an entry begins, or the archive
// ends inside the directory); entries before the damage have been visited.
template <typename Visit>
bool ReadVl2Entries(std::string_view archive, Visit&& visit) {
  ByteCursor cursor(archive);
  uint32_t position = 0;  // the first entry's data starts right after the header
  if (!cursor.ReadU32Le(position)) return false;
  for (;;) {
    uint8_t mark = 0;
    if (!cursor.ReadU8(mark)) return false;
    if (mark == 'e') return true;
    std::string_view name;
    uint32_t size = 0;
    if (mark != '"' || !cursor.ReadUntil('"', name) || !cursor.ReadU32Le(size)) return false;
    visit(name, position, size);
    position += size;  // 32-bit, as the format counts
  }
}

// Adds the entries of one VL2 archive's bytes to the directory. False when
// the directory is damaged (a byte other than `"` or `e` where an entry
// begins, or the archive ends inside the directory); entries read before the
// damage stay.
bool ReadVl2Directory(std::string_view archive, uint8_t number, Vl2Directory& directory);

// When "00.vl2" exists: VL2 archives are in use, and the directory of every
// VL2 archive that exists is read. A damaged directory is a fatal error.
void LoadVl2Directories(EngineState& state);

}  // namespace velmora
