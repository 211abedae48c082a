// Archives built by hand for the tests, field by field as the formats lay
// them out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

inline std::string Be16(uint32_t v) { return {char(v >> 8), char(v)}; }
inline std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
inline std::string Le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

struct VlaTestEntry {
  std::string name;
  std::string data;  // as stored
  uint8_t type = 0;
  uint32_t unpacked = 0;  // 0: the size of `data`
};

// A well-formed VLA archive: `prefix` junk bytes, count, data offset,
// directory, then the data of the entries in order.
inline std::string VlaArchive(const std::vector<VlaTestEntry>& entries, uint32_t prefix = 0) {
  std::string directory;
  uint32_t offset = 0;
  for (const VlaTestEntry& e : entries) {
    directory += e.name + '\0' + char(e.type) + Be32(offset) + Be32(uint32_t(e.data.size())) +
                 Be32(e.unpacked != 0 ? e.unpacked : uint32_t(e.data.size()));
    offset += uint32_t(e.data.size());
  }
  std::string archive(prefix, '\x5A');
  archive += Be16(uint32_t(entries.size())) + Be32(uint32_t(6 + directory.size())) + directory;
  for (const VlaTestEntry& e : entries) archive += e.data;
  return archive;
}

// A well-formed VL2 archive: {name, data} pairs.
inline std::string Vl2Archive(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string directory;
  for (const auto& [name, data] : entries) directory += '"' + name + '"' + Le32(uint32_t(data.size()));
  directory += 'e';
  std::string archive = Le32(uint32_t(4 + directory.size())) + directory;
  for (const auto& entry : entries) archive += entry.second;
  return archive;
}

// A well-formed archive in the built-in unarchiver format.
inline std::string BuiltinArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string directory;
  uint32_t offset = 0;
  for (const auto& [name, data] : entries) {
    directory += name + '\0' + Be32(offset) + Be32(uint32_t(data.size()));
    offset += uint32_t(data.size());
  }
  std::string archive = Be16(uint32_t(entries.size())) + Be32(uint32_t(6 + directory.size())) + directory;
  for (const auto& entry : entries) archive += entry.second;
  return archive;
}

}  // namespace velmora::test
