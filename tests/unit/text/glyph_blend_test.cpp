/*
 * Checks the pixel arithmetic that turns a supersampled glyph into coverage and mixes that
 * coverage, with an ink colour and a shadow, into a surface. Coverage runs from 0 to 255, and the
 * expected values come from integer division that truncates. The first tests reduce 3 × 3 blocks
 * to one coverage byte, the next ones blend whole cells straight into a surface. The last ones
 * store cells in page layers and blend those, which has to give the same pixels as the direct way.
 */
#include "text/glyph_blend.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "text/glyph_reduction.h"
#include "text/text_layers.h"

namespace velmora {
namespace {

// A block of a 3 × 3 drawing: centre, the four sides, the four corners.
struct ReductionCase {
  // Counts four times in the sum, a side twice and a corner once, so the weights add up to 4 + 4·2
  // + 4·1 = 16.
  uint8_t centre;
  uint8_t side;
  uint8_t corner;
  uint8_t expected;  // (4·centre + 2·sides + corners) / 16, worked by hand
};

TEST(GlyphReduction, WeightsOneTwoOneOverSixteen) {
  const ReductionCase cases[] = {
      {255, 255, 255, 255},  // full ink stays full
      {255, 0, 0, 63},       // 1020 / 16
      {0, 255, 0, 127},      // 2040 / 16
      {0, 0, 255, 63},       // 1020 / 16
      {100, 50, 10, 52},     // (400 + 400 + 40) / 16 = 52.5
      {1, 1, 0, 0},          // 12 / 16 truncates
      {0, 0, 0, 0},
  };
  for (const ReductionCase& c : cases) {
    // Row by row: corner, side, corner, then side, centre, side, then the first row again.
    const uint8_t big[9] = {c.corner, c.side, c.corner, c.side, c.centre, c.side, c.corner, c.side, c.corner};
    // A value that no case expects, so an output left unwritten fails.
    uint8_t out = 99;
    // The drawing is three bytes wide and gives a single output pixel.
    ReduceSupersampled(big, 3, 1, 1, &out);
    EXPECT_EQ(out, c.expected) << int(c.centre) << " " << int(c.side) << " " << int(c.corner);
  }
}

TEST(GlyphReduction, EachOutputPixelReadsItsOwnBlock) {
  // 6 × 6 drawing, 2 × 2 cells; one inked pixel at (4, 1), the centre of
  // block (1, 0), and one at (2, 4), the right side of block (0, 1).
  std::vector<uint8_t> big(36, 0);
  // A centre has weight 4: 255·4/16 = 63 in output 1, the right cell of the top row.
  big[1 * 6 + 4] = 255;
  // A side has weight 2: 255·2/16 = 31 in output 2, the left cell of the bottom row. The other two
  // outputs stay 0, so no block reads its neighbour's pixels.
  big[4 * 6 + 2] = 255;
  std::array<uint8_t, 4> out{};
  ReduceSupersampled(big.data(), 6, 2, 2, out.data());
  EXPECT_EQ(out, (std::array<uint8_t, 4>{0, 63, 31, 0}));
}

Surface Filled(int width, int height, uint8_t value) {
  Surface surface = MakeSurface(width, height);
  std::fill(surface.pixels.begin(), surface.pixels.end(), value);
  return surface;
}

// Blue, green, red of a pixel.
std::array<int, 3> Bgr(const Surface& surface, int x, int y) {
  // A pixel takes three bytes, and Row gives the start of its line.
  const uint8_t* p = surface.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

const ShadowPlacement kNoShadow{};
// On, with no distance set, falling one pixel to the right and none down.
const ShadowPlacement kRightShadow{true, false, 1, 0};

TEST(GlyphBlend, CoverageMixesTheInkIntoThePixel) {
  Surface target = Filled(2, 1, 200);
  const uint8_t coverage[2] = {128, 255};
  BlendCell(target, 0, 0, coverage, 2, 1, InkColour::FromRgb(0xFF0000), kNoShadow);
  // 200·127/255 = 99; red adds 255·128/255 = 128; full coverage is the ink.
  EXPECT_EQ(Bgr(target, 0, 0), (std::array<int, 3>{99, 99, 227}));
  // Red ink lands in the third byte, because pixels are stored blue first while the colour is
  // written red first.
  EXPECT_EQ(Bgr(target, 1, 0), (std::array<int, 3>{0, 0, 255}));
}

TEST(GlyphBlend, WhiteTextOnWhiteSaturates) {
  Surface target = Filled(4, 1, 255);
  const uint8_t coverage[4] = {1, 128, 200, 255};
  // The two shares have to add up to 255 without wrapping round to a dark value: coverage 1 gives
  // 254 + 1, coverage 128 gives 127 + 128.
  BlendCell(target, 0, 0, coverage, 4, 1, InkColour::FromRgb(0xFFFFFF), kNoShadow);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Bgr(target, x, 0), (std::array<int, 3>{255, 255, 255})) << x;
}

TEST(GlyphBlend, ShadowFallsOnePixelRightNotBelow) {
  Surface target = Filled(3, 2, 255);
  const uint8_t coverage[1] = {255};
  BlendCell(target, 0, 0, coverage, 1, 1, InkColour::FromRgb(0x00FF00), kRightShadow);
  EXPECT_EQ(Bgr(target, 0, 0), (std::array<int, 3>{0, 255, 0}));
  // The shadow of fully covered ink takes its pixel down to 0. The pixel beyond it and the whole
  // row below keep their white.
  EXPECT_EQ(Bgr(target, 1, 0), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Bgr(target, 2, 0), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(Bgr(target, 0, 1), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(Bgr(target, 1, 1), (std::array<int, 3>{255, 255, 255}));
}

TEST(GlyphBlend, TheNextPixelOfTheCellIsInkedOverTheShadow) {
  Surface target = Filled(3, 1, 100);
  const uint8_t coverage[2] = {255, 128};
  // Pixels are handled from left to right, each one's shadow falling before the next pixel's ink.
  // With the ink first, the second pixel would be darkened to 0 by the shadow of the first.
  BlendCell(target, 0, 0, coverage, 2, 1, InkColour::FromRgb(0xFFFFFF), kRightShadow);
  EXPECT_EQ(Bgr(target, 0, 0)[0], 255);
  // Darkened to 0 by the first pixel, then 0 + 128 from its own coverage.
  EXPECT_EQ(Bgr(target, 1, 0)[0], 128);
  // Darkened by 128: 100·127/255 = 49.
  EXPECT_EQ(Bgr(target, 2, 0)[0], 49);
}

TEST(GlyphBlend, ShadowDistanceDarkensFirstAndGrowsTheShownArea) {
  Surface target = Filled(4, 4, 255);
  const uint8_t coverage[4] = {255, 0, 0, 255};
  const ShadowPlacement distant{true, true, 2, 2};
  // Ink at (0, 0) and (1, 1) throws its shadow two right and two down, to (2, 2) and (3, 3).
  BlendCell(target, 0, 0, coverage, 2, 2, InkColour::FromRgb(0xFFFFFF), distant);
  EXPECT_EQ(Bgr(target, 2, 2), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Bgr(target, 3, 3), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Bgr(target, 1, 0), (std::array<int, 3>{255, 255, 255}));
  // This pixel lies two right and two down from (1, 0), which has no coverage and so casts
  // nothing.
  EXPECT_EQ(Bgr(target, 3, 2), (std::array<int, 3>{255, 255, 255}));
  // A set distance widens the area by the offset: 26 + 2 = 28 each way.
  const PixelRect area = CellArea(5, 6, 26, 26, distant);
  EXPECT_EQ((std::array<int, 4>{area.x, area.y, area.width, area.height}), (std::array<int, 4>{5, 6, 28, 28}));
  // Without a set distance the area stays that of the cell, although the shadow reaches one column
  // further.
  const PixelRect plain = CellArea(5, 6, 26, 26, kRightShadow);
  EXPECT_EQ((std::array<int, 4>{plain.x, plain.y, plain.width, plain.height}), (std::array<int, 4>{5, 6, 26, 26}));
}

TEST(GlyphBlend, CellsAtTheEdgesStayInsideTheSurface) {
  Surface target = Filled(2, 2, 0);
  const uint8_t coverage[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
  // Starting at -1, the 3 × 3 cell has its middle and last pixels on the 2 × 2 surface, which they
  // cover completely.
  BlendCell(target, -1, -1, coverage, 3, 3, InkColour::FromRgb(0xFFFFFF), kRightShadow);
  // Only the first pixel of this cell is on the surface. Its shadow would fall on columns -2 to 0
  // of rows 6 to 8, so clipping the ink alone is not enough.
  BlendCell(target, 1, 1, coverage, 3, 3, InkColour::FromRgb(0xFFFFFF), {true, true, -3, 5});
  EXPECT_EQ(Bgr(target, 0, 0)[0], 255);
  EXPECT_EQ(Bgr(target, 1, 1)[0], 255);
}

TEST(GlyphBlend, RubyShadowQuartersTheRightNeighbourOfDarkInk) {
  Surface target = Filled(5, 1, 100);
  // 64 and 65 lie on either side of the coverage at which ruby ink starts to cast a shadow.
  const uint8_t coverage[4] = {64, 0, 65, 0};
  BlendRubyCell(target, 0, 0, coverage, 4, 1, InkColour::FromRgb(0xFFFFFF), true);
  EXPECT_EQ(Bgr(target, 1, 0)[0], 100);  // coverage 64 casts no shadow
  // The shadow of the pixel to its left cuts 100 to a quarter, whatever the exact coverage above
  // the limit.
  EXPECT_EQ(Bgr(target, 3, 0)[0], 25);
  Surface unshaded = Filled(5, 1, 100);
  BlendRubyCell(unshaded, 0, 0, coverage, 4, 1, InkColour::FromRgb(0xFFFFFF), false);
  EXPECT_EQ(Bgr(unshaded, 3, 0)[0], 100);
  // 100·(255 − 65)/255 = 74, plus 255·65/255 = 65.
  EXPECT_EQ(Bgr(unshaded, 2, 0)[0], 139);
}

// The window's composition repeats the blend from the page's layers.
TEST(TextLayers, ComposingTheLayersRepeatsTheCellsBlend) {
  std::vector<uint8_t> coverage(6 * 5);
  // The first 30 multiples of 37 modulo 256 are all different, so a shifted row or column cannot
  // give the same picture.
  for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<uint8_t>(i * 37 % 256);
  // Three different channel values, so that swapped channels would show.
  const InkColour ink = InkColour::FromRgb(0x3080F0);
  for (const ShadowPlacement& shadow : {kNoShadow, kRightShadow, ShadowPlacement{true, true, 2, 1}}) {
    Surface direct = Filled(16, 12, 90);
    BlendCell(direct, 4, 3, coverage.data(), 6, 5, ink, shadow);
    TextLayers layers;
    ClearTextLayers(layers, 16, 12);
    StoreCell(layers, 4, 3, coverage.data(), 6, 5, ink);
    // The second pixel of a cell placed at (4, 3) is at column 5 of row 3 on a page 16 wide.
    EXPECT_EQ(layers.coverage[3 * 16 + 5], coverage[1]);
    Surface composed = Filled(16, 12, 90);
    BlendTextLayers(layers, composed, {0, 0, 16, 12}, shadow);
    // Every byte has to match, for no shadow, the plain one and one with a set distance.
    EXPECT_EQ(composed.pixels, direct.pixels) << shadow.on << shadow.distanceSet;
  }
}

TEST(TextLayers, ClearingEmptiesBothLayersAndTheClipLimitsTheBlend) {
  TextLayers layers;
  ClearTextLayers(layers, 8, 4);
  const uint8_t full[4] = {255, 255, 255, 255};
  StoreCell(layers, 6, 2, full, 2, 2, InkColour::FromRgb(0xFFFFFF));
  // Of this cell just the first pixel, (7, 3), is on the 8 × 4 page; the rest has to be dropped
  // and not wrap to the next row.
  StoreCell(layers, 7, 3, full, 2, 2, InkColour::FromRgb(0xFFFFFF));  // half outside
  Surface target = Filled(8, 4, 0);
  // The clip is 7 wide, so it ends after column 6 and leaves out column 7, which does hold ink.
  BlendTextLayers(layers, target, {0, 0, 7, 4}, kNoShadow);
  EXPECT_EQ(Bgr(target, 6, 2)[0], 255);
  EXPECT_EQ(Bgr(target, 7, 2)[0], 0);  // outside the clip
  ClearTextLayers(layers, 8, 4);
  EXPECT_TRUE(std::all_of(layers.coverage.begin(), layers.coverage.end(), [](uint8_t v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(layers.colour.pixels.begin(), layers.colour.pixels.end(), [](uint8_t v) { return v == 0; }));
}

}  // namespace
}  // namespace velmora
