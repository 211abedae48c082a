// Text links: the spans of display text between `<` and `>`, which the
// button waits treat as buttons until the page is cleared.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/dirty_rect.h"
#include "startup/byte_string.h"
#include "text/ink.h"

namespace velmora {

struct EngineState;

constexpr size_t kMaxTextLinks = 100;  // a page's links past this are typed as plain text
constexpr size_t kMaxTextLinkBytes = 255;
constexpr int32_t kDefaultLinkColour = 0xFFFF00;
constexpr int32_t kDefaultLinkHoverColour = 0x88FFFF;

struct TextLink {
  int32_t number = 0;
  int startX = 0;  // pen position at `<`
  int startY = 0;
  int endX = 0;  // last pixel column; left of startX when the link wrapped onto the next line
  ByteString text;
  ByteString hoverCommand;  // `textexbtn`

  bool Wrapped() const { return endX < startX; }
};

struct TextLinks {
  std::vector<TextLink> links;
  int32_t firstNumber = 1;  // `textbtnstart`
  int32_t nextNumber = 1;   // the next link without a number of its own
  int32_t colour = kDefaultLinkColour;
  int32_t hoverColour = kDefaultLinkHoverColour;
  bool areButtons = true;  // `textbtnoff` turns this off, `btndef` on
  int returned = -1;       // index of the link the last button wait returned, for `erasetextbtn`
};

// At a page clear the page's links are gone and numbering starts over.
void ForgetTextLinks(TextLinks& links);

// The grid the links were typed on: where lines start and how far they reach.
struct LinkGrid {
  int originX = 0;
  int charactersPerLine = 0;
  CellLayout cells;

  int LineEndX() const { return originX + cells.pitchX * charactersPerLine - 1; }
};

// The text window's grid as it stands.
LinkGrid PageLinkGrid(const EngineState& state);

// Whether the pointer lies strictly inside the link's line or lines.
bool TextLinkHit(const TextLink& link, const LinkGrid& grid, int px, int py);

// The one or two rectangles of the screen that hold the link's glyphs.
std::vector<PixelBounds> TextLinkPieces(const TextLink& link, const LinkGrid& grid);

}  // namespace velmora
