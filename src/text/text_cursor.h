// Moving the text cursor: line feeds and the page clear, as display text,
// `br` and `texec` make them. Both are written to the transcript.
#pragma once

#include <string_view>

namespace velmora {

struct EngineState;

// The next line of the window; a line past the last is a fatal error.
void LineFeed(EngineState& state);

// Adds typed bytes to the page's text, as far as it has room.
void AppendPageText(EngineState& state, std::string_view bytes);
// The page is done: its text leaves the window and the cursor goes home.
void ClearTextPage(EngineState& state);

}  // namespace velmora
