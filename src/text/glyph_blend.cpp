#include "text/glyph_blend.h"

#include <algorithm>
#include <cstdlib>

#include "text/blend_table.h"

namespace velmora {
namespace {

// A channel under ink of coverage v.
inline uint8_t Inked(uint8_t p, const BlendRow& ink, uint8_t v) {
  return static_cast<uint8_t>(std::min(255, kBlendTable[p][255 - v] + ink[v]));
}

}  // namespace

void BlendCell(Surface& target, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink,
               const ShadowPlacement& shadow) {
  if (target.BitCount() != 24) return;
  const BlendRow& blue = kBlendTable[ink.blue];
  const BlendRow& green = kBlendTable[ink.green];
  const BlendRow& red = kBlendTable[ink.red];
  const int top = std::max(0, -y);
  const int bottom = std::min(height, target.height - y);
  if (shadow.on && shadow.distanceSet) {
    for (int j = 0; j < height; ++j) {
      const int sy = y + j + shadow.dy;
      if (sy < 0 || sy >= target.height) continue;
      uint8_t* row = target.Row(sy);
      for (int i = 0; i < width; ++i) {
        const int sx = x + i + shadow.dx;
        const uint8_t v = coverage[j * width + i];
        if (v != 0 && sx >= 0 && sx < target.width) DarkenPixel(row + 3 * sx, v);
      }
    }
  }
  const bool nextPixelShadow = shadow.on && !shadow.distanceSet;
  const int left = std::max(0, -x);
  const int right = std::min(width, target.width - x);
  for (int j = top; j < bottom; ++j) {
    uint8_t* row = target.Row(y + j);
    const uint8_t* cells = coverage + j * width;
    for (int i = left; i < right; ++i) {
      const uint8_t v = cells[i];
      if (v == 0) continue;
      uint8_t* pixel = row + 3 * (x + i);
      pixel[0] = Inked(pixel[0], blue, v);
      pixel[1] = Inked(pixel[1], green, v);
      pixel[2] = Inked(pixel[2], red, v);
      if (nextPixelShadow && x + i + 1 < target.width) DarkenPixel(pixel + 3, v);
    }
  }
}

void BlendRubyCell(Surface& target, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink,
                   bool shadow) {
  if (target.BitCount() != 24) return;
  const BlendRow& blue = kBlendTable[ink.blue];
  const BlendRow& green = kBlendTable[ink.green];
  const BlendRow& red = kBlendTable[ink.red];
  for (int j = std::max(0, -y); j < std::min(height, target.height - y); ++j) {
    uint8_t* row = target.Row(y + j);
    for (int i = std::max(0, -x); i < std::min(width, target.width - x); ++i) {
      const uint8_t v = coverage[j * width + i];
      if (v == 0) continue;
      uint8_t* pixel = row + 3 * (x + i);
      pixel[0] = Inked(pixel[0], blue, v);
      pixel[1] = Inked(pixel[1], green, v);
      pixel[2] = Inked(pixel[2], red, v);
      if (shadow && v > 64 && x + i + 1 < target.width) {
        for (int c = 3; c < 6; ++c) pixel[c] = static_cast<uint8_t>(pixel[c] / 4);
      }
    }
  }
}

PixelRect CellArea(int x, int y, int width, int height, const ShadowPlacement& shadow) {
  if (!shadow.on || !shadow.distanceSet) return {x, y, width, height};
  return {x + std::min(0, shadow.dx), y + std::min(0, shadow.dy), width + std::abs(shadow.dx),
          height + std::abs(shadow.dy)};
}

}  // namespace velmora
