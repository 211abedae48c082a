// What the button and choice waits share: one message step that tells which
// message it handled, and putting the scene back over a highlight.
#pragma once

#include <optional>

#include "graphics/dirty_rect.h"
#include "platform/message.h"

namespace velmora {

struct EngineState;

// One message step. The message it handled, unless none or only a timer
// came (the window does not record timers as its last message); `processed`
// says whether any message was taken.
std::optional<platform::Message> StepAndSee(EngineState& state, bool& processed);

// Copies the composed scene over the window's picture within the bounds
// (already on the screen), wiping what the waits drew there.
void CopySceneToDisplay(EngineState& state, const PixelBounds& bounds);

}  // namespace velmora
