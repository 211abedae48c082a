/*
 * Checks that glyph cells are drawn on first request and then served from the cache, and that the
 * font's settings shape the ink as expected. A test makes a font description, asks the cache for a
 * character's cell and examines the coverage bytes, one per pixel and row by row. The counter of
 * drawn cells tells a fresh drawing from a repeated one. The last test makes a font in a process
 * that finds no fonts and checks the error.
 */
#include "text/glyph_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "startup/fatal_error.h"

namespace velmora {
namespace {

// Copies the cell out of the cache, so a result can still be compared after later requests and
// after Clear. The font's width and height give the number of bytes.
std::vector<uint8_t> CellOf(GlyphCache& cache, const GlyphFont& font, std::string_view utf8) {
  const uint8_t* cell = cache.Cell(font, Sjis(utf8));
  return {cell, cell + font.width * font.height};
}

// The columns of a cell holding ink, leftmost and rightmost.
std::pair<int, int> InkColumns(const std::vector<uint8_t>& cell, int width) {
  // A cell without ink gives left = width and right = -1, a range that holds no column.
  int left = width, right = -1;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == 0) continue;
    left = std::min(left, static_cast<int>(i % width));
    right = std::max(right, static_cast<int>(i % width));
  }
  return {left, right};
}

TEST(GlyphCache, ACellIsDrawnOnceAndGivesTheSameCoverageAgain) {
  GlyphCache cache;
  const GlyphFont font = MakeGlyphFont(Sjis("ＭＳ ゴシック"), 26, 26, false, false);
  const std::vector<uint8_t> first = CellOf(cache, font, "漢");
  EXPECT_EQ(cache.CellsDrawn(), 1u);
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](uint8_t v) { return v > 200; }));
  EXPECT_EQ(CellOf(cache, font, "漢"), first);
  // The count has not moved, so the second request was answered without drawing.
  EXPECT_EQ(cache.CellsDrawn(), 1u);
  // Another character, weight, direction or size is another cell.
  EXPECT_NE(CellOf(cache, font, "字"), first);
  GlyphFont bold = font;
  bold.bold = true;
  EXPECT_NE(CellOf(cache, bold, "漢"), first);
  GlyphFont vertical = font;
  vertical.vertical = true;
  // Only the counter checks this one; the coverage itself is not compared.
  CellOf(cache, vertical, "漢");
  GlyphFont larger = font;
  // The height alone makes it another cell, here of 26·30 = 780 bytes.
  larger.height = 30;
  EXPECT_EQ(CellOf(cache, larger, "漢").size(), 26u * 30u);
  // One each for the first glyph, the other character, the bold, the vertical and the larger one.
  EXPECT_EQ(cache.CellsDrawn(), 5u);
  // A cache that was cleared draws again, to the same coverage.
  cache.Clear();
  EXPECT_EQ(CellOf(cache, font, "漢"), first);
  // Clear drops the cells but not the count, which goes on from 5.
  EXPECT_EQ(cache.CellsDrawn(), 6u);
}

TEST(GlyphCache, TwoSingleByteCharactersShareACell) {
  GlyphCache cache;
  const GlyphFont font = MakeGlyphFont(Sjis("ＭＳ ゴシック"), 26, 26, false, false);
  const auto [leftOfI, rightOfI] = InkColumns(CellOf(cache, font, "I "), 26);
  const auto [leftOfPair, rightOfPair] = InkColumns(CellOf(cache, font, "II"), 26);
  // Each of the two characters has half of the 26 columns, so the first one ends before column 13.
  EXPECT_LT(rightOfI, 13);
  // The second character does not move the first.
  EXPECT_EQ(leftOfPair, leftOfI);
  EXPECT_GE(rightOfPair, 13);
}

TEST(GlyphCache, BoldReachesFurtherRight) {
  GlyphCache cache;
  const GlyphFont regular = MakeGlyphFont(Sjis("ＭＳ ゴシック"), 26, 26, false, false);
  GlyphFont bold = regular;
  bold.bold = true;
  // A full-width vertical bar is used because its narrow stroke makes the two edges easy to
  // compare.
  const auto regularInk = InkColumns(CellOf(cache, regular, "｜"), 26);
  const auto boldInk = InkColumns(CellOf(cache, bold, "｜"), 26);
  EXPECT_GT(boldInk.second, regularInk.second);
  // Bold may widen the stroke to the left as well, but must not simply shift it to the right.
  EXPECT_LE(boldInk.first, regularInk.first);
}

TEST(GlyphCache, PlainCellsHaveHardEdges) {
  GlyphCache cache;
  const GlyphFont font = MakeGlyphFont(Sjis("ＭＳ ゴシック"), 26, 26, false, false, GlyphStyle::Plain);
  const std::vector<uint8_t> cell = CellOf(cache, font, "あ");
  // An empty cell would pass the next check too, so some ink is required first.
  EXPECT_TRUE(std::any_of(cell.begin(), cell.end(), [](uint8_t v) { return v == 255; }));
  EXPECT_TRUE(std::all_of(cell.begin(), cell.end(), [](uint8_t v) { return v == 0 || v == 255; }));
}

TEST(GlyphCache, EmptyCellsDrawNothingAndHugeOnesAreBounded) {
  GlyphCache cache;
  // A width of zero or a negative size must come back without a drawing being counted.
  CellOf(cache, MakeGlyphFont(Sjis("ＭＳ ゴシック"), 0, 26, true, false), "漢");
  CellOf(cache, MakeGlyphFont(Sjis("ＭＳ ゴシック"), -5, -5, true, false), "漢");
  EXPECT_EQ(cache.CellsDrawn(), 0u);
  const GlyphFont huge = MakeGlyphFont(Sjis("ＭＳ ゴシック"), 100000, 30, false, false);
  // The width is cut to the limit when the font is made, so the cell asked for later is already
  // bounded. The height of 30 is kept.
  EXPECT_EQ(huge.width, kMaxCellSide);
  EXPECT_EQ(CellOf(cache, huge, "漢").size(), size_t{kMaxCellSide} * 30);
}

// Without any font the engine reports it instead of drawing with nothing.
// The check runs in a fresh process, where the fonts are not yet open.
TEST(GlyphFontDeathTest, NoInstalledFontIsReported) {
  // This style runs the test binary anew for the child instead of just forking, which is what
  // gives the fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string config = ::testing::TempDir() + "/velmora-no-fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        try {
          // The environment variable has to be in place before this call, which is the first to
          // look for a font.
          MakeGlyphFont(Sjis("ＭＳ ゴシック"), 26, 26, false, false);
        } catch (const FatalError& error) {
          const bool expected =
              error.caption == Sjis("エラー") &&
              error.message == Sjis(
                                   "フォント「ＭＳ ゴシック」も代わりに使える日本語フォントも見つかりません。"
                                   "日本語フォントを入れてください。");
          // Exit code 0 means the expected error, 2 another text or caption, and 1 that nothing
          // was thrown. _Exit ends the child at once, without running exit handlers.
          std::_Exit(expected ? 0 : 2);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora
