// The font a line of text is drawn with, and the cells it draws.
#pragma once

#include <string_view>

#include "platform/fonts/font_faces.h"
#include "startup/byte_string.h"

namespace velmora {

enum class GlyphStyle : uint8_t {
  Supersampled,  // drawn at three times the size and reduced: anti-aliased
  Plain,         // drawn at the cell's size with hard edges
};

struct GlyphFont {
  const platform::FontFace* face = nullptr;
  int width = 0;  // the cell's size in screen pixels
  int height = 0;
  bool bold = false;
  bool vertical = false;
  GlyphStyle style = GlyphStyle::Supersampled;
};

// The largest cell side drawn; its glyph surface is three times as large.
constexpr int kMaxCellSide = 1024;

// The font for cells of that size in the named face (Shift-JIS); a face that
// is not installed is drawn with the stand-in Japanese face. Sizes are kept
// within 0 … kMaxCellSide, so a script's huge font cannot exhaust memory.
// Fatal when no font is installed at all.
GlyphFont MakeGlyphFont(const ByteString& faceName, int width, int height, bool bold, bool vertical,
                        GlyphStyle style = GlyphStyle::Supersampled);

}  // namespace velmora
