/*
 * Keeps the typed text as two parallel layers and blends them onto a target surface.
 * ClearTextLayers sizes both together and must run before text can be stored; until then the other
 * functions return at once. StoreCell fills coverage and scaled colour, RecolourCells rebuilds the
 * colour from the coverage, and BlendTextLayers reads both without changing them.
 */
#include "text/text_layers.h"

#include <algorithm>

#include "text/blend_table.h"
#include "text/glyph_pixels.h"

namespace velmora {

void ClearTextLayers(TextLayers& layers, int screenWidth, int screenHeight) {
  const size_t pixels = static_cast<size_t>(std::max(screenWidth, 0)) * static_cast<size_t>(std::max(screenHeight, 0));
  // Both layers are rebuilt together, because the others index the coverage by the colour layer's
  // width.
  if (layers.Width() != screenWidth || layers.Height() != screenHeight || layers.colour.Empty()) {
    layers.coverage.assign(pixels, 0);
    layers.colour = MakeSurface(screenWidth, screenHeight);
    return;
  }
  std::fill(layers.coverage.begin(), layers.coverage.end(), uint8_t{0});
  std::fill(layers.colour.pixels.begin(), layers.colour.pixels.end(), uint8_t{0});
}

namespace {

// The colour layer's pixel for a coverage: each channel of the ink scaled by it.
class InkScale {
 public:
  // The three table rows are picked once per ink, which leaves one lookup per channel for each
  // pixel.
  explicit InkScale(InkColour ink)
      : blue_(kBlendTable[ink.blue]), green_(kBlendTable[ink.green]), red_(kBlendTable[ink.red]) {}

  void Store(uint8_t* pixel, uint8_t coverage) const {
    pixel[0] = blue_[coverage];
    pixel[1] = green_[coverage];
    pixel[2] = red_[coverage];
  }

 private:
  const BlendRow& blue_;
  const BlendRow& green_;
  const BlendRow& red_;
};

// The clip rectangle inside the layers and the target.
PixelRect Clipped(const TextLayers& layers, const Surface& target, PixelRect clip) {
  const int left = std::max(clip.x, 0);
  const int top = std::max(clip.y, 0);
  const int right = std::min({clip.x + clip.width, layers.Width(), target.width});
  const int bottom = std::min({clip.y + clip.height, layers.Height(), target.height});
  // Without an overlap the size becomes 0 rather than negative, so the callers' loops do not run.
  // A clip at x −5 with width 20 becomes x 0, width 15.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

void StoreCell(TextLayers& layers, int x, int y, const uint8_t* coverage, int width, int height, InkColour ink) {
  if (layers.colour.Empty()) return;
  const InkScale scale(ink);
  // A cell at x −3 starts with its column 3. One 20 wide at x 630 on a 640-pixel screen keeps 10
  // columns.
  const int left = std::max(0, -x);
  const int right = std::min(width, layers.Width() - x);
  for (int j = std::max(0, -y); j < std::min(height, layers.Height() - y); ++j) {
    uint8_t* map = layers.coverage.data() + static_cast<size_t>(y + j) * static_cast<size_t>(layers.Width());
    uint8_t* colour = layers.colour.Row(y + j);
    const uint8_t* cells = coverage + j * width;
    for (int i = left; i < right; ++i) {
      const uint8_t v = cells[i];
      const int at = x + i;
      // Zero coverage is written too, so the cell replaces whatever its box held instead of mixing
      // with it.
      map[at] = v;
      scale.Store(colour + 3 * at, v);
    }
  }
}

void RecolourCells(TextLayers& layers, PixelRect area, InkColour ink) {
  if (layers.colour.Empty()) return;
  const PixelRect r = Clipped(layers, layers.colour, area);
  const InkScale scale(ink);
  for (int y = r.y; y < r.y + r.height; ++y) {
    const uint8_t* map = layers.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(layers.Width());
    uint8_t* colour = layers.colour.Row(y);
    // The coverage stays untouched, so text can be recoloured repeatedly without losing its soft
    // edges.
    for (int x = r.x; x < r.x + r.width; ++x) scale.Store(colour + 3 * x, map[x]);
  }
}

void BlendTextLayers(const TextLayers& layers, Surface& target, PixelRect clip, const ShadowPlacement& shadow) {
  // The blend writes three bytes per pixel, hence the 24-bit test.
  if (layers.colour.Empty() || target.BitCount() != 24) return;
  const PixelRect area = Clipped(layers, target, clip);
  const size_t stride = static_cast<size_t>(layers.colour.width);
  // i and j count from the clipped area's corner, so they are shifted back to screen positions
  // here and in the colour lookup below.
  const auto coverageAt = [&](int i, int j) {
    return layers.coverage[static_cast<size_t>(area.y + j) * stride + static_cast<size_t>(area.x + i)];
  };
  BlendGlyphPixels(target, area.x, area.y, area.width, area.height, shadow, coverageAt,
                   [&](uint8_t* pixel, int i, int j, uint8_t v) {
                     const uint8_t* inked = layers.colour.Row(area.y + j) + 3 * (area.x + i);
                     for (int c = 0; c < 3; ++c) pixel[c] = InkedChannel(pixel[c], v, inked[c]);
                   });
}

}  // namespace velmora
