// The statements of the main loop that are not commands: display text,
// English lines and tag lines.
#pragma once

namespace velmora {

struct EngineState;

void RunDisplayText(EngineState& state, bool defineMode);
void RunEnglishLine(EngineState& state);
void RunTagLine(EngineState& state);
// A statement that opens with the full-width bracket becomes a tag line.
void RunBracketedTagLine(EngineState& state);

}  // namespace velmora
