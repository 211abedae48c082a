// Loading a picture into an image slot: where its bytes come from (a loose
// file, a VL2 or VLA archive entry, a temporary copy extracted from an
// archive) and which decoder reads them (PNG, JPEG, SPB, BMP, plug-ins).
#pragma once

#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;
struct ImageSlot;

// Loads the file name of a picture string into the slot, whose tag fields
// are already set (the alpha layout and cell count shape PNG pictures). A
// load failure is fatal, or leaves the slot empty without a word under
// `jpegmode` or `noloaderror`; a file found but yielding no picture is fatal
// unless `jpegmode` is on (the retry then looks for the JPEG).
void LoadPictureFile(EngineState& state, ImageSlot& slot, std::string_view name);

// The full load of a picture string: the very string the slot holds only
// rewinds its cells; any other clears the slot and loads it.
void LoadPicture(EngineState& state, ImageSlot& slot, std::string_view text);
// LoadPicture, and under `jpegmode` a second try with x.bmp read as x.jpg
// when the first gave no picture. Every command that loads a picture uses it.
void LoadPictureWithRetry(EngineState& state, ImageSlot& slot, std::string_view text);

}  // namespace velmora
