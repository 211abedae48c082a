#include "audio/sound_source.h"

#include <charconv>

#include "archive/file_lookup.h"
#include "audio/sound_library.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

SoundOpen OpenSoundInLibrary(EngineState& state, int channel, std::string_view name) {
  const FileLocation location = LocateFile(state, name);
  AudioState& audio = state.sound;
  switch (location.kind) {
    case FileLocation::Kind::Missing:
      LibraryClose(audio, channel);
      return SoundOpen::Missing;
    case FileLocation::Kind::Disk:
      return LibraryOpen(audio, channel, name, 0, 0) ? SoundOpen::Opened : SoundOpen::Failed;
    case FileLocation::Kind::Vl2:
      return LibraryOpen(audio, channel, location.vl2.archivePath, location.vl2.offset, location.vl2.size)
                 ? SoundOpen::Opened
                 : SoundOpen::Failed;
    case FileLocation::Kind::Vla:
      break;
  }
  const VlaEntry& entry = location.vla;
  if (entry.compression == kStored && entry.storedSize > 0 &&
      LibraryOpen(audio, channel, entry.archivePath, entry.FilePosition(), entry.storedSize)) {
    return SoundOpen::Opened;
  }
  // A packed entry cannot be played where it lies: unpacked, it can.
  const auto bytes = ReadVlaEntry(entry);
  return bytes && LibraryOpenBytes(audio, channel, *bytes) ? SoundOpen::Opened : SoundOpen::Failed;
}

std::optional<std::string> ReadSoundSource(EngineState& state, std::string_view name) {
  const FileLocation location = LocateFile(state, name);
  if (location.kind == FileLocation::Kind::Missing) return std::nullopt;
  auto bytes = ReadLocatedFile(name, location);
  return bytes ? std::move(bytes) : std::string{};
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
