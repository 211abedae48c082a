/*
 * Draws a string into the screen image cell by cell, two bytes at a time, in the window's current
 * string style. DrawString settles font, start position and shadow once, then for each cell wraps
 * if needed, reports the touched area to the restore callback and draws. Coverage comes from the
 * window's glyph cache and is used at once, before the next lookup can invalidate it.
 */
#include "text/string_renderer.h"

#include <algorithm>

#include "startup/engine_state.h"
#include "text/glyph_blend.h"

namespace velmora {
namespace {

// The four black copies of an outlined cell, around the coloured one at (1, 1).
constexpr std::pair<int, int> kOutlineOffsets[] = {{1, 0}, {0, 1}, {2, 1}, {1, 2}};

// The area a cell of that style touches at (x, y).
PixelRect TouchedArea(StringStyle style, int x, int y, const StringLayout& layout, const ShadowPlacement& shadow) {
  if (style == StringStyle::Outlined) return {x, y, layout.fontWidth + 2, layout.fontHeight + 2};
  if (style == StringStyle::Plain || !shadow.on) return {x, y, layout.fontWidth, layout.fontHeight};
  // The one-pixel shadow darkens a column beyond the cell's right edge, which CellArea does not
  // count without a distance.
  if (!shadow.distanceSet) return {x, y, layout.fontWidth + 1, layout.fontHeight};
  return CellArea(x, y, layout.fontWidth, layout.fontHeight, shadow);
}

void DrawStringCell(TextWindow& window, Surface& screenImage, const GlyphFont& font, std::string_view cell, int x,
                    int y, InkColour ink, const ShadowPlacement& shadow) {
  const uint8_t* coverage = window.glyphs.Cell(font, cell);
  switch (window.stringStyle) {
    case StringStyle::Antialiased:
      BlendCell(screenImage, x, y, coverage, font.width, font.height, ink, shadow);
      break;
    case StringStyle::Plain:
      BlendCell(screenImage, x, y, coverage, font.width, font.height, ink, {});
      break;
    case StringStyle::Outlined:
      // The black copies go first so that the coloured cell covers them where they overlap.
      // Offsets run from 0 to 2 on both axes, hence the 2 extra pixels in TouchedArea.
      for (const auto& [dx, dy] : kOutlineOffsets) {
        BlendCell(screenImage, x + dx, y + dy, coverage, font.width, font.height, InkColour{0, 0, 0}, {});
      }
      BlendCell(screenImage, x + 1, y + 1, coverage, font.width, font.height, ink, {});
      break;
  }
}

}  // namespace

StringLayout WindowStringLayout(const EngineState& state) { return {state.textWindow.cells, true}; }

int DrawString(EngineState& state, Surface& screenImage, std::string_view text, int column, int line, InkColour ink,
               const StringLayout& layout, const RestoreArea& restore) {
  TextWindow& window = state.textWindow;
  const bool gridX = column >= 0;
  const bool gridY = line >= 0;
  // A start given in pixels never wraps, because wrapping returns to the window's left origin.
  const bool wraps = layout.wraps && gridX && state.text.charactersPerLine > 0;
  // Outside the anti-aliased style the system font draws at the cell's size.
  const GlyphStyle glyphStyle =
      window.stringStyle == StringStyle::Antialiased ? GlyphStyle::Supersampled : GlyphStyle::Plain;
  const GlyphFont font =
      MakeGlyphFont(window.activeFace, layout.fontWidth, layout.fontHeight, layout.bold, false, glyphStyle);
  // A negative column or line is a pixel position with its sign turned: −120 starts at pixel 120,
  // while 0 is the first grid cell. The two axes are decided separately.
  int x = gridX ? window.originX + column * layout.pitchX : -column;
  int y = gridY ? window.originY + line * layout.pitchY : -line;
  int gridColumn = gridX ? column : 0;
  int cellsOnLine = 0;
  int widest = 0;
  const ShadowPlacement shadow = WindowShadow(window, layout.shadow);
  // A two-byte character must start at an even offset, or it is split between two cells; an odd
  // last byte forms a cell alone.
  for (size_t i = 0; i < text.size(); i += 2) {
    // Checked before drawing, so text that exactly fills a line does not move down. With 20
    // characters per line, three cells from column 18 land in columns 18, 19 and then 0 of the
    // next line, and the result is 2.
    if (wraps && gridColumn >= state.text.charactersPerLine) {
      gridColumn = 0;
      cellsOnLine = 0;
      x = window.originX;
      y += layout.pitchY;
    }
    // Called before drawing, as anything the callback writes to this area afterwards would cover
    // the new glyph.
    if (restore) restore(TouchedArea(window.stringStyle, x, y, layout, shadow));
    DrawStringCell(window, screenImage, font, text.substr(i, 2), x, y, ink, shadow);
    x += layout.pitchX;
    ++gridColumn;
    widest = std::max(widest, ++cellsOnLine);
  }
  return widest;
}

}  // namespace velmora
