// Moving the text cursor: line feeds and the page clear, as display text,
// `br` and `texec` make them. Both are written to the transcript.
#pragma once

namespace velmora {

struct EngineState;

// The next line of the window; a line past the last is a fatal error.
void LineFeed(EngineState& state);
// The page is done: its text leaves the window and the cursor goes home.
void ClearTextPage(EngineState& state);

}  // namespace velmora
