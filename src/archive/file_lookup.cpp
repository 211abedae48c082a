/*
 * Resolves an engine file name to a loose file or an archive entry, and reads or decodes the bytes
 * from there. Finding and reading are separate steps: a hit is a small record with an archive
 * path, an offset and sizes, and the reader opens the archive again by that path. VLA lookups go
 * through the in-memory index once it is built and scan the directories on disk before that, with
 * the extra folder as the last place tried.
 */
#include "archive/file_lookup.h"

#include "archive/archive_names.h"
#include "archive/byte_cursor.h"
#include "archive/decompression.h"
#include "archive/vla_directory.h"
#include "platform/files.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr int kMainArchives = 10;

// How a scan of one folder's VLA archives ended.
enum class ScanEnd { Found, Exhausted, Damaged };

// Reads the directories of "arc.vla" … "arc9.vla" of one folder in turn,
// comparing stored names as they are with the normalised name.
ScanEnd ScanFolder(const ArchiveState& archives, std::string_view folder, std::string_view normalised, VlaEntry& hit) {
  for (int number = 0; number < kMainArchives; ++number) {
    ByteString path = VlaArchivePath(folder, number);
    const auto file = platform::MappedFile::Open(path);
    // The first archive that cannot be opened ends the scan, so numbering must have no gaps: with
    // `arc.vla`, `arc1.vla` and `arc3.vla` present, `arc3.vla` is not reached.
    if (!file) return ScanEnd::Exhausted;
    bool found = false;
    const DirectoryEnd end =
        ReadVlaDirectory(file->Bytes(), archives.VlaPrefixBytes(), [&](const VlaDirectoryEntry& entry) {
          if (entry.name != normalised) return true;
          // Moving `path` out is fine because a match leaves the loop before the path is needed
          // again.
          hit = {std::move(path),           entry.compression, entry.absoluteOffset,
                 archives.VlaPrefixBytes(), entry.storedSize,  entry.unpackedSize};
          found = true;
          return false;
        });
    // Tested before `end`, so a match counts however the directory walk reports its stop.
    if (found) return ScanEnd::Found;
    // Damage also keeps the later archives of this folder from being tried. In the main folder it
    // makes `FindVlaEntry` give up without asking the extra folder.
    if (end == DirectoryEnd::Damaged) return ScanEnd::Damaged;
  }
  return ScanEnd::Exhausted;
}

std::optional<VlaEntry> ScanExtraFolder(const ArchiveState& archives, std::string_view normalised) {
  // An empty folder has to stop here: `VlaArchivePath` would turn it into a bare `arc.vla`, which
  // is in the game folder.
  if (archives.extraArchiveFolder.empty()) return std::nullopt;
  VlaEntry hit;
  if (ScanFolder(archives, archives.extraArchiveFolder, normalised, hit) == ScanEnd::Found) return hit;
  return std::nullopt;
}

}  // namespace

bool Vl2InUse(const EngineState& state) { return state.archive.vl2InUse; }
bool VlaEnabled(const EngineState& state) { return state.archive.vlaEnabled; }

std::optional<VlaEntry> FindVlaEntry(const EngineState& state, std::string_view name) {
  const ArchiveState& archives = state.archive;
  const ByteString normalised = NormaliseArchiveName(name);
  if (archives.vlaIndex.Built()) {
    const VlaRecord* record = archives.vlaIndex.Find(normalised);
    // A miss in the index is not final, as the extra folder's archives are still scanned on disk.
    if (record == nullptr) return ScanExtraFolder(archives, normalised);
    const bool extra = record->archive == kExtraArchiveNumber;
    // Records from the extra folder carry a marker in place of an archive number, so 0 is passed
    // and the file is `arc.vla`. An ordinary record with archive 3 and the folder `data` gives
    // `data\arc3.vla`.
    return VlaEntry{
        VlaArchivePath(extra ? archives.extraArchiveFolder : archives.archiveFolder, extra ? 0 : record->archive),
        record->compression,
        record->absoluteOffset,
        archives.VlaPrefixBytes(),
        record->storedSize,
        record->unpackedSize};
  }
  VlaEntry hit;
  switch (ScanFolder(archives, archives.archiveFolder, normalised, hit)) {
    case ScanEnd::Found:
      return hit;
    case ScanEnd::Exhausted:
      return ScanExtraFolder(archives, normalised);
    case ScanEnd::Damaged:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Vl2Entry> FindVl2Entry(const EngineState& state, std::string_view name) {
  const ArchiveState& archives = state.archive;
  if (!archives.vl2InUse) return std::nullopt;
  const auto found = archives.vl2Directory.find(Vl2LookupKey(name));
  if (found == archives.vl2Directory.end()) return std::nullopt;
  return Vl2Entry{Vl2ArchivePath(found->second.archive), found->second.offset, found->second.size};
}

std::optional<std::string> ReadVl2Entry(const Vl2Entry& entry) {
  const auto file = platform::MappedFile::Open(entry.archivePath);
  if (!file) return std::nullopt;
  // The slice only points into the mapping, so its bytes are copied before `file` goes out of
  // scope.
  return std::string(ArchiveSlice(file->Bytes(), entry.offset, entry.size));
}

std::optional<std::string> ReadVlaStoredBytes(const VlaEntry& entry) {
  const auto file = platform::MappedFile::Open(entry.archivePath);
  if (!file) return std::nullopt;
  return std::string(ArchiveSlice(file->Bytes(), entry.FilePosition(), entry.storedSize));
}

std::optional<std::string> ReadVlaEntry(const VlaEntry& entry, uint32_t slack) {
  // SPB entries decode to a surface, not to a byte string; `DecodeVlaSpbEntry` handles them.
  if (entry.compression == kSpbPicture) return std::nullopt;
  const auto file = platform::MappedFile::Open(entry.archivePath);
  if (!file) return std::nullopt;
  if (entry.compression == kStored)
    return std::string(ArchiveSlice(file->Bytes(), entry.FilePosition(), entry.unpackedSize));
  const std::string_view stream = ArchiveSlice(file->Bytes(), entry.FilePosition(), entry.storedSize);
  // Widened before the addition: in 32 bits, 4294967290 + 20 would wrap to 14. The sum is an upper
  // limit, and the result can be shorter.
  return LzssDecodeToString(stream, size_t{entry.unpackedSize} + slack);
}

bool DecodeVlaSpbEntry(const VlaEntry& entry, Surface& surface) {
  const auto file = platform::MappedFile::Open(entry.archivePath);
  // When the archive cannot be opened, the decoder is not called and `surface` keeps its contents.
  return file && SpbDecode(ArchiveSlice(file->Bytes(), entry.FilePosition(), entry.storedSize), surface);
}

FileLocation LocateFile(const EngineState& state, std::string_view name) {
  // Starts as Missing, which is what remains when no branch matches. The first hit ends the
  // search, so a loose file hides an archive entry of the same name.
  FileLocation location;
  if (platform::FileExists(name)) {
    location.kind = FileLocation::Kind::Disk;
  } else if (auto vl2 = Vl2InUse(state) ? FindVl2Entry(state, name) : std::nullopt) {
    location.kind = FileLocation::Kind::Vl2;
    location.vl2 = std::move(*vl2);
  } else if (auto vla = VlaEnabled(state) ? FindVlaEntry(state, name) : std::nullopt) {
    location.kind = FileLocation::Kind::Vla;
    location.vla = std::move(*vla);
  }
  return location;
}

std::optional<std::string> ReadLocatedFile(std::string_view name, const FileLocation& location) {
  switch (location.kind) {
    case FileLocation::Kind::Disk:
      // A Disk location stores no path, so the caller must pass the same name it gave to
      // `LocateFile`.
      return platform::ReadWholeFile(name);
    case FileLocation::Kind::Vl2:
      return ReadVl2Entry(location.vl2);
    case FileLocation::Kind::Vla:
      // No slack is added here. A Vla location does not promise bytes, since an SPB entry is
      // located like the others but gives nothing.
      return ReadVlaEntry(location.vla);
    case FileLocation::Kind::Missing:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace velmora
