// The text window on the screen: its place in the composition, and the
// operations that bring it on and take it off.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/dirty_rect.h"

namespace velmora {

struct EngineState;

// Draws the window background and the page's text into the screen surface
// within the bounds; what composition calls for the window's layer.
void ComposeTextWindow(EngineState& state, const PixelBounds& bounds);

// Before the first character of a line: the window joins the composition
// and comes on through the window effect.
void ShowTextWindow(EngineState& state);

// Takes the window off the screen through the window effect, unless it is
// not shown or the erase mode keeps it.
void EraseTextWindow(EngineState& state);
// Before a picture command: erase mode 2 lets standing pictures change
// under the window.
void EraseTextWindowForPictures(EngineState& state, bool standingPicture);
// The same whatever the erase mode says.
void ForceEraseTextWindow(EngineState& state);

// Composes the window's rectangle (one pixel larger right and down) and
// shows it with that effect, or with the window effect.
void RefreshTextWindow(EngineState& state, std::optional<int32_t> effect);

// The window rectangle on the screen, `grow` pixels larger right and down.
PixelBounds TextWindowBounds(const EngineState& state, int grow);

}  // namespace velmora
