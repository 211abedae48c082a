#include "audio/sound_source.h"

#include <charconv>

#include "archive/file_lookup.h"
#include "audio/sound_library.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

// The bytes the library opens: a loose file whole, a VL2 entry or a stored
// VLA entry as it lies in its archive (its stored size), a packed VLA entry
// unpacked. An empty entry gives no bytes, never the archive around it.
std::optional<std::string> ReadForLibrary(std::string_view name, const FileLocation& location) {
  if (location.kind == FileLocation::Kind::Vla && location.vla.compression == kStored) {
    return ReadVlaStoredBytes(location.vla);
  }
  return ReadLocatedFile(name, location);
}

}  // namespace

SoundOpen OpenSoundInLibrary(EngineState& state, int channel, std::string_view name) {
  const FileLocation location = LocateFile(state, name);
  if (location.kind == FileLocation::Kind::Missing) {
    LibraryClose(state.sound, channel);
    return SoundOpen::Missing;
  }
  const auto bytes = ReadForLibrary(name, location);
  return bytes && LibraryOpen(state.sound, channel, *bytes) ? SoundOpen::Opened : SoundOpen::Failed;
}

std::optional<std::string> ReadSoundSource(EngineState& state, std::string_view name) {
  const FileLocation location = LocateFile(state, name);
  if (location.kind == FileLocation::Kind::Missing) return std::nullopt;
  auto bytes = ReadLocatedFile(name, location);
  return bytes ? std::move(bytes) : std::string{};
}

std::optional<std::string> ReadSoundOrReport(EngineState& state, std::string_view name) {
  auto bytes = ReadSoundSource(state, name);
  if (!bytes) ReportMissingSound(name, state.defineSettings.noLoadError);
  return bytes;
}

ByteString KeptName(std::string_view name) { return ByteString(name.substr(0, 255)); }

void ReportMissingSound(std::string_view name, bool tolerated) {
  if (!tolerated) Fail("ロードエラー", "ファイル%sを開けません。", ByteString(name));
}

std::optional<LoopPointName> SplitLoopPoint(std::string_view name) {
  const size_t close = name.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  return LoopPointName{ByteString(name.substr(1, close - 1)), ByteString(name.substr(close + 1))};
}

double ReadLoopPoint(std::string_view text) {
  double value = 0;
  const char* begin = text.data();
  while (begin < text.data() + text.size() && *begin == ' ') ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

}  // namespace velmora
