// Finding the sound a script names: on disk first, then in the archives, in
// the engine's lookup order. Archive entries are read where they lie; no
// temporary copy is made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

enum class SoundOpen { Opened, Failed, Missing };

// Opens the named sound on a library channel: a loose file whole, an archive
// entry from the bytes it holds (a packed one unpacked).
SoundOpen OpenSoundInLibrary(EngineState& state, int channel, std::string_view name);
// The bytes of the named sound; nothing when it is nowhere.
std::optional<std::string> ReadSoundSource(EngineState& state, std::string_view name);
// The same, and a sound found nowhere is the load error unless `noloaderror`
// was given.
std::optional<std::string> ReadSoundOrReport(EngineState& state, std::string_view name);

// A name as the players keep it: at most 255 bytes.
ByteString KeptName(std::string_view name);

// The load error "ファイル%sを開けません。", unless `tolerated`.
void ReportMissingSound(std::string_view name, bool tolerated);

// A name of the form "(point)file": the text between the brackets and the
// rest. Nothing when there is no ")".
struct LoopPointName {
  ByteString pointText;
  ByteString file;
};
std::optional<LoopPointName> SplitLoopPoint(std::string_view name);
double ReadLoopPoint(std::string_view text);

}  // namespace velmora
