// Composition: every layer drawn, in its order, into the screen surface
// within a rectangle; and the dirty rectangle that says which one.
#pragma once

#include <optional>

#include "graphics/dirty_rect.h"

namespace velmora {

struct EngineState;
struct Sprite;
struct StandingPicture;

// The dirty rectangle grows by the bounds, clamped to the screen.
void AddDirtyRect(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom);
void DirtyScreen(EngineState& state);
// The sprite's cell (one pixel more each way); a plug-in layer: the whole screen.
void DirtySprite(EngineState& state, const Sprite& sprite);
void DirtyStanding(EngineState& state, const StandingPicture& picture);

// Picture commands take the text window off the screen before they change
// anything, as its erase mode says (standing pictures may be let through).
void EraseTextWindowFirst(EngineState& state, bool standingPicture);

// Draws every layer into the screen surface within the bounds (none: the
// whole screen), clipped to the screen.
void ComposeRect(EngineState& state, std::optional<PixelBounds> bounds);

}  // namespace velmora
