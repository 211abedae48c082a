#include "platform/fonts/font_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

std::string Sjis(std::string_view utf8) { return Utf8ToSjis(utf8); }

// A canvas and the bounds of its ink.
struct Drawn {
  int width;
  int height;
  std::vector<uint8_t> pixels;
  int left = -1, right = -1, top = -1, bottom = -1;  // inclusive, -1: no ink

  Drawn(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0) {}
  GlyphCanvas Canvas() { return {pixels.data(), width, height, width}; }
  void FindInk() {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (pixels[static_cast<size_t>(y * width + x)] == 0) continue;
        left = left < 0 ? x : std::min(left, x);
        right = std::max(right, x);
        top = top < 0 ? y : std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
};

Drawn Draw(std::string_view utf8, FontDrawing drawing, int canvasWidth, int canvasHeight, int x = 0, int y = 0) {
  Drawn drawn(canvasWidth, canvasHeight);
  GlyphCanvas canvas = drawn.Canvas();
  DrawFontText(*FindFontFace(Sjis("ＭＳ ゴシック")), drawing, Sjis(utf8), canvas, x, y);
  drawn.FindInk();
  return drawn;
}

TEST(FontFaces, WindowsFacesAndUnknownNamesFallBackToTheJapaneseFixedPitchFace) {
  const FontFace* gothic = FindFontFace(Sjis("ＭＳ ゴシック"));
  ASSERT_NE(gothic, nullptr);
  EXPECT_EQ(FontFaceFamily(*gothic), "IPAGothic");
  EXPECT_EQ(FindFontFace(Sjis("ＭＳ 明朝")), gothic);
  EXPECT_EQ(FindFontFace("No Such Face Anywhere"), gothic);
  EXPECT_EQ(FindFontFace(""), gothic);
  // The installed face found by its own name is the same face.
  EXPECT_EQ(FindFontFace("IPAGothic"), gothic);
  EXPECT_EQ(FindFontFace("ipagothic"), gothic);
}

TEST(FontFaces, TheFontMenuListsJapaneseFamiliesByTheirJapaneseNames) {
  const std::vector<InstalledFont> fonts = ListJapaneseFonts();
  const auto gothic = std::find_if(fonts.begin(), fonts.end(),
                                   [](const InstalledFont& font) { return font.sjisFamily == Sjis("IPAゴシック"); });
  ASSERT_NE(gothic, fonts.end());
  EXPECT_TRUE(gothic->outline);
  EXPECT_TRUE(gothic->fixedPitch);
  EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const InstalledFont& a, const InstalledFont& b) {
    return a.sjisFamily < b.sjisFamily;
  }));
  // The listed name finds that very face.
  EXPECT_EQ(FindFontFace(gothic->sjisFamily), FindFontFace("IPAGothic"));
}

TEST(FontFaces, CellsKeepTheFixedGrid) {
  const FontDrawing drawing{60, 60, false, false, true};
  // A two-byte character fills its em, a single-byte one stays in the left half.
  const Drawn wide = Draw("田", drawing, 120, 60);
  ASSERT_GE(wide.left, 0);
  EXPECT_LT(wide.left, 10);
  EXPECT_GT(wide.right, 50);
  EXPECT_LT(wide.right, 60);
  const Drawn pair = Draw("ll", drawing, 120, 60);
  ASSERT_GE(pair.left, 0);
  EXPECT_LT(pair.left, 30);
  EXPECT_GE(pair.right, 30);
  EXPECT_LT(pair.right, 60);
  // Text drawn past the canvas is dropped, not written elsewhere.
  const Drawn clipped = Draw("田田", drawing, 40, 40, -20, -20);
  EXPECT_GE(clipped.left, 0);
}

TEST(FontFaces, BoldEmboldensTheOutlineOnTheSameAdvance) {
  const Drawn regular = Draw("田田", {60, 60, false, false, true}, 160, 60);
  const Drawn bold = Draw("田田", {60, 60, true, false, true}, 160, 60);
  const auto ink = [](const Drawn& d) {
    return std::count_if(d.pixels.begin(), d.pixels.end(), [](uint8_t v) { return v > 127; });
  };
  EXPECT_GT(ink(bold), ink(regular) * 11 / 10);
  // The second character starts where it did: the advance did not grow.
  EXPECT_LT(bold.right, 120);
  EXPECT_LE(std::abs(bold.left - regular.left), 3);
}

TEST(FontFaces, DrawingTwiceOnePixelApartWidensTheInkByOnePixel) {
  const FontDrawing drawing{60, 60, false, false, true};
  Drawn twice(120, 60);
  GlyphCanvas canvas = twice.Canvas();
  const FontFace& face = *FindFontFace(Sjis("ＭＳ ゴシック"));
  DrawFontText(face, drawing, Sjis("田"), canvas, 0, 0);
  DrawFontText(face, drawing, Sjis("田"), canvas, 1, 0);
  twice.FindInk();
  const Drawn once = Draw("田", drawing, 120, 60);
  EXPECT_EQ(twice.left, once.left);
  EXPECT_EQ(twice.right, once.right + 1);
  EXPECT_EQ(twice.top, once.top);
}

TEST(FontFaces, PlainDrawingHasHardEdges) {
  const Drawn plain = Draw("あ", {26, 26, false, false, false}, 26, 26);
  ASSERT_GE(plain.left, 0);
  EXPECT_TRUE(std::all_of(plain.pixels.begin(), plain.pixels.end(), [](uint8_t v) { return v == 0 || v == 255; }));
}

TEST(FontFaces, VerticalTextRunsDownTheColumn) {
  // Across the column 40 pixels, along it 60 per full cell.
  const FontDrawing drawing{60, 40, false, true, true};
  const Drawn upright = Draw("田", drawing, 40, 130, 40, 0);
  ASSERT_GE(upright.left, 0);
  EXPECT_LT(upright.bottom, 60);
  EXPECT_GT(upright.bottom, 45);
  // A single-byte pair is turned: "ll" becomes two horizontal strokes.
  const Drawn turned = Draw("ll", drawing, 40, 130, 40, 0);
  ASSERT_GE(turned.left, 0);
  EXPECT_GT(turned.right - turned.left, 15);
  EXPECT_LT(turned.bottom, 60);
  // The second cell comes below the first.
  const Drawn two = Draw("田田", drawing, 40, 130, 40, 0);
  EXPECT_GT(two.bottom, 100);
}

TEST(FontFaces, VerticalPunctuationTakesItsVerticalPlace) {
  const FontDrawing vertical{40, 40, false, true, true};
  // The comma moves from the bottom-left of its cell to the top-right.
  const Drawn comma = Draw("、", vertical, 40, 40, 40, 0);
  ASSERT_GE(comma.left, 0);
  EXPECT_GE(comma.left, 20);
  EXPECT_LT(comma.bottom, 20);
  // The opening bracket is turned: its long stroke runs across the column
  // above the short one on the right.
  const Drawn bracket = Draw("「", vertical, 40, 40, 40, 0);
  ASSERT_GE(bracket.left, 0);
  EXPECT_GT(bracket.right - bracket.left, 20);
  EXPECT_LT(bracket.bottom - bracket.top, 20);
  EXPECT_GE(bracket.top, 20);
}

}  // namespace
}  // namespace velmora::platform

namespace velmora::platform {
namespace {

// With fontconfig told of no font folder at all, there is no face to find.
// The check runs in a fresh process, where the fonts are not yet open.
TEST(FontFacesDeathTest, NoFaceWhenNoFontIsInstalled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string config = ::testing::TempDir() + "/velmora-no-fonts.conf";
        std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
        setenv("FONTCONFIG_FILE", config.c_str(), 1);
        std::_Exit(FindFontFace(Sjis("ＭＳ ゴシック")) == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velmora::platform
