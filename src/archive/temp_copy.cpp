/*
 * Composes paths inside the temporary folder and writes archive entries there. Extraction from the
 * built-in format finds the entry first, then passes its bytes through the same path check and
 * atomic write as other copies.
 */
#include "archive/temp_copy.h"

#include "archive/archive_names.h"
#include "archive/byte_cursor.h"
#include "archive/vla_directory.h"
#include "platform/files.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

// Paths the engine composes are limited as the platform's were.
constexpr size_t kMaxPathLength = 259;

}  // namespace

void FailCannotOpen(std::string_view name) { Fail("エラー", "%sが開けませんでした。", ByteString(name)); }

ByteString TempFolderPath(const EngineState& state) {
  ByteString folder = state.startup.tempFolder;
  // The empty test must come first, since back() on an empty string is undefined.
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder;
}

ByteString TempCopyPath(const EngineState& state, std::string_view name) {
  const auto element = SafeCopyName(name);
  if (!element) FailCannotOpen(name);
  ByteString path = TempFolderPath(state) + ByteString(*element);
  // The limit counts bytes of folder and element together: 259 passes, 260 is fatal.
  if (path.size() > kMaxPathLength) FailCannotOpen(name);
  return path;
}

void WriteTempCopy(std::string_view path, std::string_view bytes, std::string_view name) {
  if (!platform::WriteFileAtomically(path, bytes)) FailCannotOpen(name);
}

bool ExtractFromBuiltinArchive(const EngineState& state, std::string_view archivePath, std::string_view name) {
  const auto file = platform::MappedFile::Open(archivePath);
  if (!file) return false;
  const ByteString normalised = NormaliseArchiveName(name);
  const std::string_view bytes = file->Bytes();
  std::optional<BuiltinDirectoryEntry> hit;
  // Returning false ends the read at the first match, so a repeated name yields its earliest
  // entry. Damage after that point goes unnoticed; damage before it leaves `hit` empty.
  ReadBuiltinDirectory(bytes, [&](const BuiltinDirectoryEntry& entry) {
    if (entry.name != normalised) return true;
    hit = entry;
    return false;
  });
  if (!hit) return false;
  WriteTempCopy(TempCopyPath(state, normalised), ArchiveSlice(bytes, hit->position, hit->size), name);
  return true;
}

}  // namespace velmora
