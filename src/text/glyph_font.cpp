/*
 * Builds the font that cells are drawn with: the face is non-null, since a failed lookup is fatal,
 * and sides are clamped, so −5 becomes 0 and 5000 becomes 1024.
 */
#include "text/glyph_font.h"

#include <algorithm>

#include "startup/fatal_error.h"

namespace velmora {

GlyphFont MakeGlyphFont(const ByteString& faceName, int width, int height, bool bold, bool vertical, GlyphStyle style) {
  const platform::FontFace* face = platform::FindFontFace(faceName);
  if (face == nullptr) {
    Fail("エラー", "フォント「%s」も代わりに使える日本語フォントも見つかりません。日本語フォントを入れてください。",
         faceName);
  }
  return {face, std::clamp(width, 0, kMaxCellSide), std::clamp(height, 0, kMaxCellSide), bold, vertical, style};
}

}  // namespace velmora
