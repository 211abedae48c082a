// Display-text glyphs: the font of a line and the drawing of one cell into
// the screen image and the page's text layers.
#pragma once

#include <string_view>

#include "graphics/surface.h"
#include "text/glyph_font.h"
#include "text/ink.h"

namespace velmora {

struct EngineState;

// The glyph font of a display line: the active face at the window's font
// size and weight, across and along swapped in vertical writing.
GlyphFont LineGlyphFont(EngineState& state, bool vertical);

// Draws one cell (two bytes) with its top-left at (x, y): its coverage goes
// into the page's text layers and its blend, with the window's shadow, into
// the screen image. Returns the rectangle to copy to the window.
PixelRect DrawTextCell(EngineState& state, Surface& screenImage, const GlyphFont& font, std::string_view cell, int x,
                       int y, InkColour ink);

// Draws one cell of the lookback view: into the screen image only, with the
// window's shadow; the page's layers keep the current page.
PixelRect DrawLookbackCell(EngineState& state, Surface& screenImage, const GlyphFont& font, std::string_view cell,
                           int x, int y, InkColour ink);

// The glyph font of ruby readings: always bold, in the ruby face when one
// is set, else the active face.
GlyphFont RubyGlyphFont(EngineState& state, int width, int height, const ByteString& rubyFace, bool vertical);

// Draws one cell of a ruby reading like DrawTextCell, with the ruby shadow.
PixelRect DrawRubyCell(EngineState& state, Surface& screenImage, const GlyphFont& font, std::string_view cell, int x,
                       int y, InkColour ink);

}  // namespace velmora
