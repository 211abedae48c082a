#include "startup/config_file.h"

#include "platform/files.h"
#include "startup/engine_state.h"

namespace velmora {

void ReadConfigFile(EngineState& state) {
  const auto text = platform::ReadWholeFile("config.txt");
  if (!text) return;
  // The file was always read in pieces of at most 255 bytes, so the rest of a
  // longer line is tested as if it were a line of its own.
  constexpr size_t kPieceLength = 255;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const size_t end = std::min(rest.find('\n'), kPieceLength);
    if (rest.substr(0, end).starts_with("cdfadeoff")) state.startup.cdFadeOff = true;
    rest.remove_prefix(end < rest.size() && rest[end] == '\n' ? end + 1 : std::min(end, rest.size()));
  }
}

}  // namespace velmora
