// Cursor files (".cur"): a directory of images, of which the first is taken,
// each a device-independent bitmap of twice its height: the colour rows,
// then a one-bit mask of the transparent pixels.
#pragma once

#include <optional>
#include <string_view>

#include "platform/cursor_image.h"

namespace velmora {

// The first image of a cursor file, or nothing when the bytes do not hold
// one this reader understands (1, 4, 8, 24 and 32 bits, uncompressed).
std::optional<platform::CursorImage> DecodeCursorFile(std::string_view bytes);

}  // namespace velmora
