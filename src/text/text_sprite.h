// Text sprites: a string drawn into an alpha-layout picture, one cell per
// colour, each cell the colour picture on the left and its mask on the right
// (a bright mask pixel is transparent).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/image_slot.h"
#include "startup/byte_string.h"
#include "text/ink.h"

namespace velmora {

struct EngineState;

struct TextPictureLayout : CellLayout {
  int charactersPerLine = 1;
  int linesPerPage = 1;
  bool vertical = false;
  ByteString face;
};

// The size of one picture of the layout: the grid, the overhang of a font
// wider than its pitch, the shadow, and a pixel of margin on every side.
std::pair<int, int> TextPictureSize(const EngineState& state, const TextPictureLayout& layout);

// Gives the slot a new picture of the text in each colour (0xRRGGBB), laid
// out like display text from the picture's top-left: two bytes a cell,
// wrapping at the last column, a new line at a line feed or `\`, and nothing
// past the last line. The slot becomes a text sprite with one cell per
// colour and no animation; its source is left as it is.
void BuildTextSprite(EngineState& state, ImageSlot& slot, const TextPictureLayout& layout, std::string_view text,
                     std::span<const int32_t> colours);

// The rest of a `:s` picture tag after the `s`: an optional /w,h,p[,s];
// (character width and height, the spacing, the shadow switch; else the text
// window's), one to eleven colours #rrggbb, then the text, or `$` and a
// string variable's number.
void LoadTextSpriteTag(EngineState& state, ImageSlot& slot, std::string_view tag);

}  // namespace velmora
