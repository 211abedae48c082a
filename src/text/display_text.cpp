#include "text/display_text.h"

#include "startup/engine_state.h"

namespace velmora {

// The text window is not drawn yet: each segment goes to the transcript as a
// line of its own.
void DisplayText(EngineState& state, const ByteString& segment, int) {
  if (state.transcript == nullptr) return;
  state.transcript->WriteText(segment);
  state.transcript->WriteLineBreak();
}

}  // namespace velmora
