// Effects drawn by an outside library (effect type 99).
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/dirty_rect.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// `image` is "library/parameters". The library's Effect draws the
// transition; then the new picture is shown in the bounds and the blank
// time slept. A library without Effect is fatal.
void RunLibraryEffect(EngineState& state, int32_t duration, const ByteString& image, std::optional<PixelBounds> bounds);

}  // namespace velmora
