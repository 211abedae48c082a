/*
 * Draws single two-byte characters from glyph coverage that the window's glyph store supplies for
 * a font. Text and ruby cells go both into the window's layers and into the screen image, while
 * lookback cells go into the image alone. The returned area lets the caller present just what
 * changed.
 */
#include "text/display_glyph.h"

#include "startup/engine_state.h"
#include "text/glyph_blend.h"

namespace velmora {

// Uses the window's settings at the time of the call; LineTyper asks for the font again after a
// wait.
GlyphFont LineGlyphFont(EngineState& state, bool vertical) {
  const TextWindow& window = state.textWindow;
  return MakeGlyphFont(window.activeFace, window.cells.fontWidth, window.cells.fontHeight, window.cells.bold, vertical);
}

PixelRect DrawTextCell(EngineState& state, Surface& screenImage, const GlyphFont& font, std::string_view cell, int x,
                       int y, InkColour ink) {
  TextWindow& window = state.textWindow;
  const uint8_t* coverage = window.glyphs.Cell(font, cell);
  // The layers get the coverage and ink without the shadow, which goes to the blend below.
  StoreCell(window.layers, x, y, coverage, font.width, font.height, ink);
  const ShadowPlacement shadow = WindowShadow(window, window.cells.shadow);
  BlendCell(screenImage, x, y, coverage, font.width, font.height, ink, shadow);
  // The shadow counts towards the area, so presenting it does not cut the shadow off.
  return CellArea(x, y, font.width, font.height, shadow);
}

PixelRect DrawLookbackCell(EngineState& state, Surface& screenImage, const GlyphFont& font, std::string_view cell,
                           int x, int y, InkColour ink) {
  TextWindow& window = state.textWindow;
  const ShadowPlacement shadow = WindowShadow(window, window.cells.shadow);
  BlendCell(screenImage, x, y, window.glyphs.Cell(font, cell), font.width, font.height, ink, shadow);
  return CellArea(x, y, font.width, font.height, shadow);
}

GlyphFont RubyGlyphFont(EngineState& state, int width, int height, const ByteString& rubyFace, bool vertical) {
  return MakeGlyphFont(rubyFace.empty() ? state.textWindow.activeFace : rubyFace, width, height, true, vertical);
}

PixelRect DrawRubyCell(EngineState& state, Surface& screenImage, const GlyphFont& font, std::string_view cell, int x,
                       int y, InkColour ink) {
  TextWindow& window = state.textWindow;
  // Fetched once and used for both the layers and the blend, with no other look-up in between.
  const uint8_t* coverage = window.glyphs.Cell(font, cell);
  StoreCell(window.layers, x, y, coverage, font.width, font.height, ink);
  BlendRubyCell(screenImage, x, y, coverage, font.width, font.height, ink, window.cells.shadow);
  // The ruby shadow widens the area by one pixel and leaves its height: a 10 by 10 cell gives 11
  // by 10.
  return {x, y, font.width + (window.cells.shadow ? 1 : 0), font.height};
}

}  // namespace velmora
