// What the button and choice waits share: one message step that tells which
// message it handled, and drawing highlights over the scene and taking them off.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "graphics/dirty_rect.h"
#include "platform/message.h"
#include "text/string_renderer.h"

namespace velmora {

struct EngineState;

// One message step. The message it handled, unless none or only a timer
// came (the window does not record timers as its last message); `processed`
// says whether any message was taken.
std::optional<platform::Message> StepAndSee(EngineState& state, bool& processed);

// Copies the composed scene over the window's picture within the bounds
// (already on the screen), wiping what the waits drew there.
void CopySceneToDisplay(EngineState& state, const PixelBounds& bounds);

// Draws the string in the colour on the window's picture, the scene put back
// under each cell first, and shows what it touched; returns the widest line
// in cells. Column and line as the string renderer takes them.
int DrawStringOverScene(EngineState& state, std::string_view text, int column, int line, int32_t colour,
                        const StringLayout& layout);

}  // namespace velmora
