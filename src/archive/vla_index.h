// The VLA index: every entry of the VLA archives by normalised name, built
// once, so a lookup costs one hash probe instead of reading up to ten
// directories. When a name occurs more than once, the first entry read (the
// earliest archive, the earliest entry in it) is the one kept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct EngineState;

// The archive number of "arc.vla" in the additional archive folder.
constexpr uint8_t kExtraArchiveNumber = 10;

struct VlaRecord {
  uint8_t archive = 0;  // 0-9 in the archive folder, 10 the additional folder
  uint8_t compression = 0;
  uint32_t absoluteOffset = 0;
  uint32_t storedSize = 0;
  uint32_t unpackedSize = 0;
};

// An open-addressing hash table over one buffer of names: tens of thousands
// of entries are indexed without an allocation per entry.
class VlaIndex {
 public:
  bool Built() const { return built_; }
  void MarkBuilt() { built_ = true; }
  // Room for this many more records without growing.
  void Reserve(size_t more);
  // Keeps an earlier record of the same name.
  void Insert(std::string_view normalisedName, const VlaRecord& record);
  const VlaRecord* Find(std::string_view normalisedName) const;
  size_t Size() const { return records_.size(); }

 private:
  struct Stored {
    uint64_t nameStart;
    uint32_t nameLength;
    VlaRecord record;
  };
  std::string_view NameOf(const Stored& stored) const { return {names_.data() + stored.nameStart, stored.nameLength}; }
  // The slot holding that name, or the empty slot where it would go.
  size_t SlotOf(std::string_view name, size_t hash) const;
  void Grow(size_t records);

  bool built_ = false;  // never cleared while the program runs
  std::string names_;
  std::vector<Stored> records_;
  std::vector<uint32_t> slots_;  // record number + 1; 0 is empty
};

// Reads the directories of "arc.vla", "arc1.vla" … into the index, once, when
// VLA archives are enabled. The first missing archive ends the sequence; a
// damaged directory ends the build, keeping what was read.
void BuildVlaIndex(EngineState& state);

}  // namespace velmora
