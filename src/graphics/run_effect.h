// Bringing the composed screen onto the window: at once, or as a timed
// transition from the picture the window shows now.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/dirty_rect.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// Effect types that a display names.
constexpr int32_t kEffectNothing = 0;
constexpr int32_t kEffectAtOnce = 1;

// Runs the effect of that type on the bounds (none: the whole screen) of the
// screen surface, already composed; at its end the display surface holds
// the new picture there and the window shows it.
void RunEffect(EngineState& state, int32_t type, int32_t duration, const ByteString& image,
               std::optional<PixelBounds> bounds);

// Composes the dirty rectangle and shows it at once.
void ShowDirtyNow(EngineState& state);

// Skip mode or the skip key: transitions hurry.
bool Skipping(EngineState& state);
// The pause `effectblank` asks for after a transition.
void SleepBlankTime(EngineState& state);

// Shows the display surface within the bounds in the window.
void PresentDisplay(EngineState& state, const PixelBounds& bounds);

}  // namespace velmora
