// Sound plug-ins, registered with `soundpressplgin` as "library|extension":
// the plug-in's "expand"(source path, destination path) turns a file of its
// extension into a WAV (or MIDI) file in the temporary folder, which is then
// read like any other and deleted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct EngineState;

enum class Expansion { Expanded, NoPlugin, NoExpand };

struct ExpandedSound {
  Expansion result = Expansion::NoPlugin;
  std::string bytes;  // the converted file, when expanded
};

// Converts the named sound (on disk or in an archive) with the first plug-in
// registered for `extension`, into `outputName` ("Velmtmp.wav",
// "Velmtmp.mid") in the temporary folder.
ExpandedSound ExpandWithPlugin(EngineState& state, std::string_view name, std::string_view extension,
                               std::string_view outputName);

}  // namespace velmora
