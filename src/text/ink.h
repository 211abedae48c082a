// Colours and shadows of text as the glyph blends take them.
#pragma once

#include <cstdint>

namespace velmora {

// A text colour, split into channels once per line.
struct InkColour {
  uint8_t red = 255;
  uint8_t green = 255;
  uint8_t blue = 255;

  static InkColour FromRgb(int32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16 & 0xFF), static_cast<uint8_t>(rgb >> 8 & 0xFF),
            static_cast<uint8_t>(rgb & 0xFF)};
  }
};

// Where a glyph's shadow falls: nowhere, one pixel to the right in the same
// pass as the glyph, or at a set distance in a pass before it.
struct ShadowPlacement {
  bool on = false;
  bool distanceSet = false;  // `shadedistance` has been used
  int dx = 1;
  int dy = 0;
};

// The cells of a text grid: the glyph size, the advance from cell to cell
// and from line to line, the weight and the shadow switch.
struct CellLayout {
  int fontWidth = 26;
  int fontHeight = 26;
  int pitchX = 26;  // font width + spacing
  int pitchY = 28;  // font height + line spacing
  bool bold = true;
  bool shadow = true;
};

// A rectangle of pixels: left, top, width, height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace velmora
