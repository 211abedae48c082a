// The two full-screen layers that hold the text typed on the current page:
// the coverage of every glyph, and its colour already scaled by it. The
// window's composition blends them over whatever lies beneath, so the scene
// may change under the window without the text being typed again.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/surface.h"
#include "text/ink.h"

namespace velmora {

struct TextLayers {
  std::vector<uint8_t> coverage;  // one byte per screen pixel, rows top-down
  Surface colour;                 // 24-bit, colour × coverage / 255 per channel

  int Width() const { return colour.width; }
  int Height() const { return colour.height; }
};

// Makes both layers the screen's size if they are not, and clears them.
void ClearTextLayers(TextLayers& layers, int screenWidth, int screenHeight);

// Stores a drawn cell (width × height coverage bytes) at (x, y): its
// coverage, and the colour scaled by it. Parts outside the screen are dropped.
void StoreCell(TextLayers& layers, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink);

// Gives the text already stored inside `area` another colour, as if it had
// been drawn in that one.
void RecolourCells(TextLayers& layers, PixelRect area, InkColour ink);

// Blends the layers over `target` (a screen-sized 24-bit surface) inside
// `clip`: every inked pixel becomes the target darkened by its coverage plus
// the stored colour, saturating at 255; with a shadow the pixel one to the
// right of each inked pixel is darkened by its coverage in the same pass, or
// with a shadow distance every inked pixel's offset pixel in a pass before.
void BlendTextLayers(const TextLayers& layers, Surface& target, PixelRect clip, const ShadowPlacement& shadow);

}  // namespace velmora
