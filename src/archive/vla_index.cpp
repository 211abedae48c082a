/*
 * Builds a name table from the VLA directories and answers lookups from it. Names lie end to end
 * in one string, records refer to them by offset, and hash slots refer to records by number.
 * Building stops at the first archive that cannot be read whole, and entries already inserted
 * remain.
 */
#include "archive/vla_index.h"

#include "archive/archive_names.h"
#include "archive/vla_directory.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr int kMainArchives = 10;

size_t HashName(std::string_view name) { return std::hash<std::string_view>{}(name); }

// Adds one archive's entries; false when the archive is missing or damaged,
// which ends the build.
bool IndexArchive(VlaIndex& index, const ByteString& path, uint8_t number, uint32_t prefixBytes) {
  const auto file = platform::MappedFile::Open(path);
  if (!file) return false;
  // The count is a 16-bit field, so reserving for it is always small.
  const std::string_view bytes = file->Bytes();
  // Both count bytes must exist before they are peeked at. Bytes 01 2C reserve room for 300
  // entries; a shorter archive is left for the directory reader to report as damaged.
  if (bytes.size() >= prefixBytes + 2u) {
    index.Reserve(static_cast<uint8_t>(bytes[prefixBytes]) << 8 | static_cast<uint8_t>(bytes[prefixBytes + 1]));
  }
  ByteString normalised;
  const DirectoryEnd end = ReadVlaDirectory(bytes, prefixBytes, [&](const VlaDirectoryEntry& entry) {
    // One buffer serves all entries, since Insert copies the name.
    NormaliseArchiveNameInto(entry.name, normalised);
    index.Insert(normalised, {number, entry.compression, entry.absoluteOffset, entry.storedSize, entry.unpackedSize});
    return true;
  });
  return end == DirectoryEnd::Complete;
}

}  // namespace

void VlaIndex::Reserve(size_t more) {
  // From an empty table, 300 records need 600 slots, so Grow doubles from 16 up to 1024.
  if ((records_.size() + more) * 2 > slots_.size()) Grow(records_.size() + more);
  records_.reserve(records_.size() + more);
}

void VlaIndex::Insert(std::string_view normalisedName, const VlaRecord& record) {
  // Growing comes before the probe, because it moves slots and SlotOf needs a table that is not
  // empty.
  if ((records_.size() + 1) * 2 > slots_.size()) Grow(records_.size() + 1);
  const size_t slot = SlotOf(normalisedName, HashName(normalisedName));
  if (slots_[slot] != 0) return;
  // An offset stays valid when `names_` reallocates, where a pointer would not.
  records_.push_back({names_.size(), static_cast<uint32_t>(normalisedName.size()), record});
  names_ += normalisedName;
  slots_[slot] = static_cast<uint32_t>(records_.size());
}

const VlaRecord* VlaIndex::Find(std::string_view normalisedName) const {
  if (slots_.empty()) return nullptr;
  const uint32_t number = slots_[SlotOf(normalisedName, HashName(normalisedName))];
  // The pointer lasts only until an insertion or reservation reallocates the records.
  return number == 0 ? nullptr : &records_[number - 1].record;
}

size_t VlaIndex::SlotOf(std::string_view name, size_t hash) const {
  // The mask works as a modulo only because the slot count is a power of two.
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t number = slots_[slot];
    if (number == 0 || NameOf(records_[number - 1]) == name) return slot;
  }
}

// At most half the slots are used, so every probe ends at an empty one.
void VlaIndex::Grow(size_t records) {
  size_t size = 16;
  while (size < records * 2) size *= 2;
  slots_.assign(size, 0);
  // Slots depend on the table size, so every record is placed again.
  for (size_t i = 0; i < records_.size(); ++i) {
    slots_[SlotOf(NameOf(records_[i]), HashName(NameOf(records_[i])))] = static_cast<uint32_t>(i + 1);
  }
}

void BuildVlaIndex(EngineState& state) {
  ArchiveState& archives = state.archive;
  VlaIndex& index = archives.vlaIndex;
  if (index.Built() || !archives.vlaEnabled) return;
  // Marked before reading, so a failed build is not retried. While VLA is disabled the mark is not
  // set, and a later call can still build.
  index.MarkBuilt();
  const uint32_t prefixBytes = archives.VlaPrefixBytes();
  for (int number = 0; number < kMainArchives; ++number) {
    const ByteString path = VlaArchivePath(archives.archiveFolder, number);
    if (!IndexArchive(index, path, static_cast<uint8_t>(number), prefixBytes)) return;
  }
  // Reached only when all ten main archives were read whole.
  if (archives.archiveFolder.empty() && !archives.extraArchiveFolder.empty()) {
    IndexArchive(index, VlaArchivePath(archives.extraArchiveFolder, 0), kExtraArchiveNumber, prefixBytes);
  }
}

}  // namespace velmora
