/*
 * Works out where a link lies on the text grid, for pointer tests and for its screen rectangles,
 * treating a wrapped link as two pieces.
 */
#include "text/text_links.h"

#include <algorithm>

#include "startup/engine_state.h"

namespace velmora {

void ForgetTextLinks(TextLinks& links) {
  links.links.clear();
  links.nextNumber = links.firstNumber;
  links.returned = -1;
}

LinkGrid PageLinkGrid(const EngineState& state) {
  return {state.textWindow.originX, state.text.charactersPerLine, state.textWindow.cells};
}

bool TextLinkHit(const TextLink& link, const LinkGrid& grid, int px, int py) {
  const int pitchY = grid.cells.pitchY;
  // Both edges are excluded: with startY 100 and pitch 26, rows 101 to 125 hit.
  const bool onFirstLine = link.startY < py && py < link.startY + pitchY;
  if (!link.Wrapped()) return onFirstLine && link.startX < px && px < link.endX;
  const bool onSecondLine = link.startY + pitchY < py && py < link.startY + 2 * pitchY;
  // A wrapped link runs from its start to the line's last pixel, then from the origin to endX.
  return (onFirstLine && link.startX < px && px <= grid.LineEndX()) ||
         (onSecondLine && grid.originX < px && px < link.endX);
}

std::vector<PixelBounds> TextLinkPieces(const TextLink& link, const LinkGrid& grid) {
  const CellLayout& cells = grid.cells;
  // A glyph wider or taller than its pitch reaches past the grid.
  const int overhang = std::max(0, cells.fontWidth - cells.pitchX);
  // Bounds are inclusive, hence the − 1 below: height 26 from row 100 ends at row 125.
  const int height = std::max(cells.pitchY, cells.fontHeight);
  if (!link.Wrapped()) return {{link.startX, link.startY, link.endX + overhang, link.startY + height - 1}};
  const int nextY = link.startY + cells.pitchY;
  return {{link.startX, link.startY, grid.LineEndX() + overhang, link.startY + height - 1},
          {grid.originX, nextY, link.endX + overhang, nextY + height - 1}};
}

}  // namespace velmora
