#include "text/number_display.h"

#include <string>

#include "startup/engine_state.h"
#include "text/glyph_blend.h"

namespace velmora {

void DrawNumberDisplay(EngineState& state, Surface& target, int32_t value, int x, int y, int w, int h, int32_t colour) {
  std::string digits = std::to_string(value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
  digits.resize(3);
  digits += ' ';
  // A cell holds two single-byte characters, so a font twice the character
  // width draws each of them w wide.
  static const ByteString kFace = Sjis("ＭＳ ゴシック");
  const GlyphFont font = MakeGlyphFont(kFace, 2 * w, h, false, false);
  const InkColour ink = InkColour::FromRgb(colour);
  for (int cell = 0; cell < 2; ++cell) {
    const uint8_t* coverage = state.textWindow.glyphs.Cell(font, std::string_view(digits).substr(2 * cell, 2));
    BlendCell(target, x + 2 * w * cell, y, coverage, font.width, font.height, ink, {});
  }
}

}  // namespace velmora
