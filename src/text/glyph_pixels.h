// The passes every glyph blend makes over a block of pixels, whatever keeps
// the coverage and the ink: a drawn cell, a ruby cell, or the page's text
// layers.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graphics/surface.h"
#include "text/blend_table.h"
#include "text/ink.h"

namespace velmora {

// A channel p under ink of coverage v, where `inked` is the ink's channel
// already scaled by v: min(255, p × (255 − v) / 255 + inked).
inline uint8_t InkedChannel(uint8_t p, uint8_t v, uint8_t inked) {
  return static_cast<uint8_t>(std::min(255, kBlendTable[p][255 - v] + inked));
}

// Before the glyphs: every target pixel at the shadow distance from a pixel
// (x + i, y + j) of the block is darkened by that pixel's coverage
// `coverageAt(i, j)`.
template <typename CoverageAt>
void DarkenShadowAtDistance(Surface& target, int x, int y, int width, int height, const ShadowPlacement& shadow,
                            CoverageAt coverageAt) {
  for (int j = 0; j < height; ++j) {
    const int sy = y + j + shadow.dy;
    if (sy < 0 || sy >= target.height) continue;
    uint8_t* row = target.Row(sy);
    for (int i = 0; i < width; ++i) {
      const int sx = x + i + shadow.dx;
      const uint8_t v = coverageAt(i, j);
      if (v != 0 && sx >= 0 && sx < target.width) DarkenPixel(row + 3 * sx, v);
    }
  }
}

// The glyph pass over the block's pixels inside the target: each inked pixel
// is given to `inkPixel(pixel, i, j, v)`, then, when a pixel lies to its
// right, that one to `shadeNext(next, v)` before it is inked itself.
template <typename CoverageAt, typename InkPixel, typename ShadeNext>
void InkGlyphPixels(Surface& target, int x, int y, int width, int height, CoverageAt coverageAt, InkPixel inkPixel,
                    ShadeNext shadeNext) {
  const int left = std::max(0, -x);
  const int right = std::min(width, target.width - x);
  for (int j = std::max(0, -y); j < std::min(height, target.height - y); ++j) {
    uint8_t* row = target.Row(y + j);
    for (int i = left; i < right; ++i) {
      const uint8_t v = coverageAt(i, j);
      if (v == 0) continue;
      uint8_t* pixel = row + 3 * (x + i);
      inkPixel(pixel, i, j, v);
      if (x + i + 1 < target.width) shadeNext(pixel + 3, v);
    }
  }
}

// Both passes with the window's shadow rule: at a set distance first, else
// one pixel to the right within the glyph pass.
template <typename CoverageAt, typename InkPixel>
void BlendGlyphPixels(Surface& target, int x, int y, int width, int height, const ShadowPlacement& shadow,
                      CoverageAt coverageAt, InkPixel inkPixel) {
  if (shadow.on && shadow.distanceSet) DarkenShadowAtDistance(target, x, y, width, height, shadow, coverageAt);
  const bool nextPixelShadow = shadow.on && !shadow.distanceSet;
  InkGlyphPixels(target, x, y, width, height, coverageAt, inkPixel, [&](uint8_t* next, uint8_t v) {
    if (nextPixelShadow) DarkenPixel(next, v);
  });
}

}  // namespace velmora
