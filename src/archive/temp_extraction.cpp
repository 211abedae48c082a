// `ExtractToTempFile`: the last step of the lookup order.
#include "archive/archive_names.h"
#include "archive/archive_plugins.h"
#include "archive/byte_cursor.h"
#include "archive/decompression.h"
#include "archive/file_lookup.h"
#include "archive/temp_copy.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

// Copies a VLA entry, unpacked, into the temporary folder.
void ExtractVlaEntry(const EngineState& state, const VlaEntry& entry, ByteString& name) {
  // Pictures are refused before a path is composed or the archive opened.
  if (entry.compression == kSpbPicture) FailCannotOpen(name);
  ByteString copyPath = TempCopyPath(state, name);
  const auto file = platform::MappedFile::Open(entry.archivePath);
  if (!file) FailCannotOpen(name);
  const std::string_view bytes = file->Bytes();
  // A stored entry is cut by its unpacked size. Every other remaining compression value is decoded
  // as LZSS.
  if (entry.compression == kStored) {
    WriteTempCopy(copyPath, ArchiveSlice(bytes, entry.FilePosition(), entry.unpackedSize), name);
  } else {
    const std::string_view stream = ArchiveSlice(bytes, entry.FilePosition(), entry.storedSize);
    // The capacity comes from the stream, not the directory's unpacked size: 13 bytes hold 8 whole
    // copy tokens, so the bound is (8 + 1) * 17 = 153.
    WriteTempCopy(copyPath, LzssDecodeToString(stream, LzssMaxOutput(stream.size())), name);
  }
  // The name is replaced last because the error messages above still need the requested one.
  name = std::move(copyPath);
}

}  // namespace

// On success `name` becomes the path of the copy when a VLA entry was found. The separator change
// stays in `name` even when nothing is found.
bool ExtractToTempFile(EngineState& state, ByteString& name) {
  for (char& c : name) c = c == '/' ? '\\' : c;
  if (Vl2InUse(state)) Fail("エラー", "VL2はテンポラリファイルへの展開に対応していません。（とりあえず）");
  if (VlaEnabled(state)) {
    if (const auto entry = FindVlaEntry(state, name)) {
      ExtractVlaEntry(state, *entry, name);
      return true;
    }
  }
  return ExtractFromRegisteredArchives(state, name);
}

}  // namespace velmora
