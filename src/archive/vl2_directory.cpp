/*
 * Fills one shared map from up to a hundred numbered archives, read in ascending order so that
 * later entries win. Archive 0 decides whether the others are looked for at all.
 */
#include "archive/vl2_directory.h"

#include "archive/archive_names.h"
#include "platform/files.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

constexpr int kVl2Archives = 100;

}  // namespace

bool ReadVl2Directory(std::string_view archive, uint8_t number, Vl2Directory& directory) {
  return ReadVl2Entries(archive, [&](std::string_view name, uint32_t offset, uint32_t size) {
    // The stored name is a view into the archive, so the key is an owned copy; lookups must use
    // lower-cased names too.
    ByteString key(name);
    LowerInPlace(key);
    directory.insert_or_assign(std::move(key), Vl2Record{number, offset, size});
  });
}

void LoadVl2Directories(EngineState& state) {
  ArchiveState& archives = state.archive;
  if (!platform::FileExists(Vl2ArchivePath(0))) return;
  archives.vl2InUse = true;
  for (int number = 0; number < kVl2Archives; ++number) {
    const ByteString path = Vl2ArchivePath(number);
    const auto file = platform::MappedFile::Open(path);
    if (!file) continue;  // a gap in the numbers is allowed
    // The number is at most 99, so it fits the record's byte.
    if (!ReadVl2Directory(file->Bytes(), static_cast<uint8_t>(number), archives.vl2Directory)) {
      Fail("エラー", "アーカイブ\"%s\"が壊れています！", path);
    }
  }
}

}  // namespace velmora
