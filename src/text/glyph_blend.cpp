/*
 * Blends coverage cells into 24-bit surfaces by giving the shared passes in glyph_pixels.h one
 * callable that reads coverage and one that inks a pixel; a surface of another depth is left
 * untouched. The ink's table rows are picked once per cell, so inking a pixel takes only lookups
 * and additions.
 */
#include "text/glyph_blend.h"

#include <algorithm>
#include <cstdlib>

#include "text/blend_table.h"
#include "text/glyph_pixels.h"

namespace velmora {
namespace {

// The ink's channels scaled by a coverage.
struct ScaledInk {
  explicit ScaledInk(InkColour ink)
      : blue(kBlendTable[ink.blue]), green(kBlendTable[ink.green]), red(kBlendTable[ink.red]) {}

  void Ink(uint8_t* pixel, uint8_t v) const {
    // Pixels are stored blue, green, red, the reverse of InkColour's member order.
    pixel[0] = InkedChannel(pixel[0], v, blue[v]);
    pixel[1] = InkedChannel(pixel[1], v, green[v]);
    pixel[2] = InkedChannel(pixel[2], v, red[v]);
  }

  const BlendRow& blue;
  const BlendRow& green;
  const BlendRow& red;
};

}  // namespace

void BlendCell(Surface& target, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink,
               const ShadowPlacement& shadow) {
  if (target.BitCount() != 24) return;
  const ScaledInk scaled(ink);
  BlendGlyphPixels(
      target, x, y, width, height, shadow, [&](int i, int j) { return coverage[j * width + i]; },
      [&](uint8_t* pixel, int, int, uint8_t v) { scaled.Ink(pixel, v); });
}

void BlendRubyCell(Surface& target, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink,
                   bool shadow) {
  if (target.BitCount() != 24) return;
  const ScaledInk scaled(ink);
  InkGlyphPixels(
      target, x, y, width, height, [&](int i, int j) { return coverage[j * width + i]; },
      [&](uint8_t* pixel, int, int, uint8_t v) { scaled.Ink(pixel, v); },
      [&](uint8_t* next, uint8_t v) {
        // Runs before the neighbour is inked, so its own ink goes over the quartered value: a
        // channel of 200 drops to 50 first.
        if (!shadow || v <= 64) return;
        for (int c = 0; c < 3; ++c) next[c] = static_cast<uint8_t>(next[c] / 4);
      });
}

PixelRect CellArea(int x, int y, int width, int height, const ShadowPlacement& shadow) {
  // A negative distance moves the left or top edge: dx −3, dy 2 turn a 26 × 26 cell at (100, 50)
  // into 29 × 28 at (97, 50).
  if (!shadow.on || !shadow.distanceSet) return {x, y, width, height};
  return {x + std::min(0, shadow.dx), y + std::min(0, shadow.dy), width + std::abs(shadow.dx),
          height + std::abs(shadow.dy)};
}

}  // namespace velmora
