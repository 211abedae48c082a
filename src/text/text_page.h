// The text window's life: its reset values, the page clear, and the faces at
// the end of the define block.
#pragma once

namespace velmora {

struct EngineState;

// Every layout field back to its reset value, the flags to theirs, the
// configured face made active and both text layers cleared. The colour table,
// the window chips and English mode stay.
void ResetTextWindow(EngineState& state);

// The page's text is gone: the cursor back to column 0, line 0, both text
// layers cleared, the page's text and links forgotten and the configured
// face made active.
void ClearPage(EngineState& state);

// At `game`: the configured and the active face become the default face.
void UseDefaultFace(EngineState& state);

}  // namespace velmora
