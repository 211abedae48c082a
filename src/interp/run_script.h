#pragma once

#include <string_view>

namespace velmora {

struct EngineState;

// Runs statements from the script position: in define mode from label
// `define` until `game`; otherwise until a reset, quit or definereset.
void RunScript(EngineState& state, bool defineMode);
// Runs one command word (lower case), the position after it and its blanks.
void DispatchCommand(EngineState& state, std::string_view word, bool defineMode);
[[noreturn]] void ReportUnknownCommand(std::string_view word);

}  // namespace velmora
