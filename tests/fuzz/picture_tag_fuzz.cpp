// Fuzz target: arbitrary bytes as a picture string's tags. The string is
// either refused with the engine's error report or sets a slot whose cell
// fields are usable: at least one cell, a delay list of one entry a cell, a
// picture part inside the string; a colour-rectangle picture part gives a
// picture within the surface bounds, which is then drawn.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "graphics/draw_slot.h"
#include "graphics/image_slot.h"
#include "graphics/image_tags.h"
#include "startup/fatal_error.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  velmora::ImageSlot slot;
  try {
    const velmora::PictureTags tags = velmora::ReadPictureTags(text, slot);
    // A text sprite's tag goes to the text subsystem, which has its own target.
    if (tags.textSprite) return 0;
    Check(slot.cellCount >= 1);
    Check(slot.cellDelay != velmora::kPerCellDelays || slot.cellDelays.size() == static_cast<size_t>(slot.cellCount));
    Check(tags.picture.empty() || (tags.picture.data() >= text.data() &&
                                   tags.picture.data() + tags.picture.size() <= text.data() + text.size()));
    if (tags.picture.empty() || tags.picture[0] != '>') return 0;
    velmora::MakeColourRectangles(tags.picture, slot);
  } catch (const velmora::FatalError&) {
    return 0;
  }
  if (!slot.HasPicture()) return 0;
  velmora::Surface target = velmora::MakeSurface(16, 16);
  velmora::DrawSlot(slot, target, velmora::PixelBounds{0, 0, 15, 15}, -3, 2);
  return 0;
}
