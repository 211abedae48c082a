// Display cells, the string renderer and text sprites, drawn with the real
// font into small screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/display_glyph.h"
#include "text/number_display.h"
#include "text/string_renderer.h"
#include "text/text_page.h"
#include "text/text_sprite.h"

namespace velmora {
namespace {

// Fixture with an engine state and a grey screen of 160 × 120. On grey 100 both lighter ink and
// darker shadow show up as changes, which Changed then finds.
class TextDrawingTest : public testing::Test {
 protected:
  // The screen size comes first, because Grey makes its surface from it.
  TextDrawingTest() {
    state.graphics.screenWidth = 160;
    state.graphics.screenHeight = 120;
    ResetTextWindow(state);
    screen = Grey(100);
  }

  Surface Grey(uint8_t value) const {
    Surface surface = MakeSurface(state.graphics.screenWidth, state.graphics.screenHeight);
    std::fill(surface.pixels.begin(), surface.pixels.end(), value);
    return surface;
  }

  // Pixels of the screen that differ from the grey, as (x, y) bounds.
  struct Bounds {
    // Starting values that the first changed pixel replaces. On an unchanged surface left stays
    // huge and right stays -1, so a test that needs ink to be there has to check the count or the
    // opposite edge as well.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
  };
  Bounds Changed(const Surface& surface, uint8_t grey = 100) const {
    Bounds b;
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        const uint8_t* p = surface.Row(y) + 3 * x;
        // One differing channel is enough to count as changed. Ink that happens to blend to
        // exactly this grey is missed.
        if (p[0] == grey && p[1] == grey && p[2] == grey) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
    }
    return b;
  }

  EngineState state;
  Surface screen;
};

TEST_F(TextDrawingTest, ADisplayCellInksItsCellAndStoresItInThePage) {
  const GlyphFont font = LineGlyphFont(state, false);
  const PixelRect area = DrawTextCell(state, screen, font, Sjis("字"), 30, 20, InkColour::FromRgb(0xFFFFFF));
  // The returned area is the bare cell of 26 × 26, without the column the shadow may reach.
  EXPECT_EQ((std::array<int, 4>{area.x, area.y, area.width, area.height}), (std::array<int, 4>{30, 20, 26, 26}));
  const Bounds ink = Changed(screen);
  EXPECT_GE(ink.left, 30);
  EXPECT_LE(ink.right, 30 + 26);  // the shadow may reach one pixel past the cell
  EXPECT_GE(ink.top, 20);
  EXPECT_LT(ink.bottom, 20 + 26);
  // A reference, so the check after ClearPage sees the emptied layers and not a copy.
  const TextLayers& layers = state.textWindow.layers;
  int stored = 0;
  for (int y = 0; y < layers.Height(); ++y) {
    for (int x = 0; x < layers.Width(); ++x) {
      if (layers.coverage[static_cast<size_t>(y * layers.Width() + x)] == 0) continue;
      ++stored;
      // The page holds the ink without its shadow, so unlike on the screen the limit here is
      // strict: columns 30 to 55 and rows 20 to 45.
      EXPECT_TRUE(x >= 30 && x < 56 && y >= 20 && y < 46) << x << "," << y;
    }
  }
  // Without this the loop above would also pass on an empty page.
  EXPECT_GT(stored, 50);
  ClearPage(state);
  EXPECT_TRUE(std::all_of(layers.coverage.begin(), layers.coverage.end(), [](uint8_t v) { return v == 0; }));
}

TEST_F(TextDrawingTest, LookbackAndDisplayCellsLookAlikeButOnlyDisplayCellsStayOnThePage) {
  const GlyphFont font = LineGlyphFont(state, false);
  Surface lookback = Grey(100);
  DrawLookbackCell(state, lookback, font, Sjis("字"), 30, 20, InkColour::FromRgb(0xFFFF40));
  // Taken once by reference: the first check reads it before the display cell is drawn, the last
  // one after.
  const auto& coverage = state.textWindow.layers.coverage;
  EXPECT_TRUE(std::all_of(coverage.begin(), coverage.end(), [](uint8_t v) { return v == 0; }));
  DrawTextCell(state, screen, font, Sjis("字"), 30, 20, InkColour::FromRgb(0xFFFF40));
  // Both ways have to give the same bytes, shadow included.
  EXPECT_EQ(lookback.pixels, screen.pixels);
  EXPECT_FALSE(std::all_of(coverage.begin(), coverage.end(), [](uint8_t v) { return v == 0; }));
}

TEST_F(TextDrawingTest, ARubyCellIsBoldAndStaysOnThePage) {
  const GlyphFont ruby = RubyGlyphFont(state, 13, 13, "", false);
  EXPECT_TRUE(ruby.bold);
  EXPECT_EQ(ruby.face, LineGlyphFont(state, false).face);
  const PixelRect area = DrawRubyCell(state, screen, ruby, Sjis("か"), 40, 10, InkColour::FromRgb(0xFFFFFF));
  // The area is 14 wide for a cell of 13, as a ruby cell includes its shadow's column. The height
  // stays 13.
  EXPECT_EQ((std::array<int, 4>{area.x, area.y, area.width, area.height}), (std::array<int, 4>{40, 10, 14, 13}));
  const Bounds ink = Changed(screen);
  EXPECT_GE(ink.left, 40);
  // Column 53 is the one the shadow falls on.
  EXPECT_LE(ink.right, 40 + 13);
  const auto& coverage = state.textWindow.layers.coverage;
  EXPECT_GT(std::count_if(coverage.begin(), coverage.end(), [](uint8_t v) { return v != 0; }), 10);
}

TEST_F(TextDrawingTest, TheShadowDarkensThePixelRightOfTheInk) {
  // The same glyph is drawn twice on equal grey, once without and once with the shadow, so any
  // difference between the two comes from the shadow.
  state.textWindow.cells.shadow = false;
  Surface plain = Grey(100);
  DrawTextCell(state, plain, LineGlyphFont(state, false), Sjis("｜"), 30, 20, InkColour::FromRgb(0xFFFFFF));
  state.textWindow.cells.shadow = true;
  Surface shaded = Grey(100);
  DrawTextCell(state, shaded, LineGlyphFont(state, false), Sjis("｜"), 30, 20, InkColour::FromRgb(0xFFFFFF));
  const Bounds plainInk = Changed(plain);
  // Only darker pixels are added, in the column right of the ink, not below.
  int darker = 0;
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      // One channel is enough, since white ink on grey keeps all three equal.
      const uint8_t before = plain.Row(y)[3 * x];
      const uint8_t after = shaded.Row(y)[3 * x];
      // Ink only lightens the grey, so a darker pixel can come from nothing but the shadow.
      if (after < before) {
        ++darker;
        EXPECT_LE(y, plainInk.bottom);
      }
    }
  }
  EXPECT_GT(darker, 10);
  // The shadow adds exactly one column to the right and no row at the bottom.
  EXPECT_EQ(Changed(shaded).right, plainInk.right + 1);
  EXPECT_EQ(Changed(shaded).bottom, plainInk.bottom);
}

TEST_F(TextDrawingTest, BoldInkReachesFurtherRight) {
  // With the shadow off, the right edge measured below is that of the ink itself.
  state.textWindow.cells.shadow = false;
  state.textWindow.cells.bold = false;
  Surface regular = Grey(100);
  DrawTextCell(state, regular, LineGlyphFont(state, false), Sjis("｜"), 30, 20, InkColour::FromRgb(0xFFFFFF));
  state.textWindow.cells.bold = true;
  Surface bold = Grey(100);
  DrawTextCell(state, bold, LineGlyphFont(state, false), Sjis("｜"), 30, 20, InkColour::FromRgb(0xFFFFFF));
  EXPECT_GT(Changed(bold).right, Changed(regular).right);
  // More pixels as well as a further edge, so the stroke has grown and not just moved.
  EXPECT_GT(Changed(bold).count, Changed(regular).count);
}

TEST_F(TextDrawingTest, TheStringRendererPlacesCellsOnTheGridOrAtPixels) {
  // Grid cell (1, 1) then starts at x = 10 + 26 = 36 and y = 5 + 28 = 33.
  state.textWindow.originX = 10;
  state.textWindow.originY = 5;
  std::vector<PixelRect> restored;
  // Records the areas the renderer hands over, one for each cell it draws.
  const RestoreArea restore = [&](const PixelRect& area) { restored.push_back(area); };
  const StringLayout layout = WindowStringLayout(state);
  // The result is the width in cells, here the two characters.
  EXPECT_EQ(DrawString(state, screen, Sjis("漢字"), 1, 1, InkColour::FromRgb(0xFFFF00), layout, restore), 2);
  ASSERT_EQ(restored.size(), 2u);
  // The cell, and the column its shadow falls on.
  EXPECT_EQ((std::array<int, 4>{restored[1].x, restored[1].y, restored[1].width, restored[1].height}),
            (std::array<int, 4>{10 + 2 * 26, 5 + 28, 27, 26}));
  const Bounds ink = Changed(screen);
  EXPECT_GE(ink.left, 36);
  EXPECT_LT(ink.right, 36 + 2 * 26 + 1);
  // The page's layers are not touched.
  const auto& coverage = state.textWindow.layers.coverage;
  EXPECT_TRUE(std::all_of(coverage.begin(), coverage.end(), [](uint8_t v) { return v == 0; }));
  Surface absolute = Grey(100);
  // Negative coordinates are pixels and not grid cells: -100 and -50 mean x = 100 and y = 50,
  // without the window's origin. No restore function has to be given.
  DrawString(state, absolute, Sjis("漢"), -100, -50, InkColour::FromRgb(0xFFFF00), layout, nullptr);
  EXPECT_GE(Changed(absolute).left, 100);
  EXPECT_GE(Changed(absolute).top, 50);
  EXPECT_LT(Changed(absolute).bottom, 50 + 26);
}

TEST_F(TextDrawingTest, GridStringsWrapAtTheWindowsCellsPerLine) {
  // Two cells to a line, so the third character has to go to the next one.
  state.text.charactersPerLine = 2;
  std::vector<PixelRect> restored;
  const int widest = DrawString(state, screen, Sjis("一二三"), 0, 0, InkColour::FromRgb(0xFFFFFF),
                                WindowStringLayout(state), [&](const PixelRect& area) { restored.push_back(area); });
  // The widest line counts, not the three characters drawn.
  EXPECT_EQ(widest, 2);
  ASSERT_EQ(restored.size(), 3u);
  // The wrapped cell goes back to the origin's column, one line pitch further down.
  EXPECT_EQ(restored[2].x, state.textWindow.originX);
  EXPECT_EQ(restored[2].y, state.textWindow.originY + state.textWindow.cells.pitchY);
  // A menu's layout does not wrap.
  StringLayout menu = WindowStringLayout(state);
  menu.wraps = false;
  // All three characters now stand on one line, which is therefore three cells wide.
  EXPECT_EQ(DrawString(state, screen, Sjis("一二三"), 0, 0, InkColour::FromRgb(0xFFFFFF), menu, nullptr), 3);
}

TEST_F(TextDrawingTest, MojitypeDrawsPlainOrOutlinedText) {
  state.textWindow.stringStyle = StringStyle::Plain;
  Surface plain = Grey(100);
  DrawString(state, plain, Sjis("あ"), 0, 0, InkColour::FromRgb(0xFFFFFF), WindowStringLayout(state), nullptr);
  // Hard edges and no shadow: every changed pixel is the ink itself.
  for (int y = 0; y < plain.height; ++y) {
    for (int x = 0; x < plain.width; ++x) {
      const uint8_t v = plain.Row(y)[3 * x];
      // A softened edge would give a value between 100 and 255, and a shadow one below 100.
      EXPECT_TRUE(v == 100 || v == 255) << x << "," << y << " " << int(v);
    }
  }
  state.textWindow.stringStyle = StringStyle::Outlined;
  Surface outlined = Grey(100);
  std::vector<PixelRect> restored;
  DrawString(state, outlined, Sjis("あ"), 0, 0, InkColour::FromRgb(0xFFFFFF), WindowStringLayout(state),
             [&](const PixelRect& area) { restored.push_back(area); });
  int black = 0, white = 0;
  for (int y = 0; y < outlined.height; ++y) {
    for (int x = 0; x < outlined.width; ++x) {
      // A comparison adds 1 or 0, so these count the outline's black and the ink's white pixels.
      black += outlined.Row(y)[3 * x] == 0;
      white += outlined.Row(y)[3 * x] == 255;
    }
  }
  EXPECT_GT(black, 20);
  EXPECT_GT(white, 20);
  ASSERT_EQ(restored.size(), 1u);
  // The outline makes the area two pixels larger than the 26 × 26 cell each way.
  EXPECT_EQ(restored[0].width, 28);
  EXPECT_EQ(restored[0].height, 28);
}

// Blue, green, red of a pixel.
std::array<int, 3> Bgr(const Surface& surface, int x, int y) {
  const uint8_t* p = surface.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

TEST_F(TextDrawingTest, ATextSpriteHasACellPerColourEachWithItsMask) {
  ImageSlot slot;
  // Two colours in front of the text make two cells. Single-byte characters go in pairs, so the
  // five letters of Hello need three character cells.
  LoadTextSpriteTag(state, slot, Sjis("/16,16,0;#ffffff#ff0000Hello"));
  EXPECT_TRUE(slot.textSprite);
  EXPECT_EQ(slot.transparencyMode, TransparencyMode::Alpha);
  EXPECT_EQ(slot.cellCount, 2);
  EXPECT_EQ(slot.loopMode, LoopMode::Still);
  EXPECT_EQ(slot.cellDelay, 16777215);
  // Three cells of 16 with the one-pixel shadow and the margins: 51 × 18.
  const int w = 3 * 16 + 1 + 2;
  // The surface lines up white picture, mask, red picture, mask, each 51 wide: 4·51 = 204.
  ASSERT_EQ(slot.surface.width, 2 * w * 2);
  ASSERT_EQ(slot.surface.height, 18);
  int inked = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < w; ++x) {
      // The first mask starts at w and the second at 3·w; the pictures start at 0 and 2·w.
      const std::array<int, 3> mask = Bgr(slot.surface, w + x, y);
      EXPECT_EQ(Bgr(slot.surface, 3 * w + x, y), mask) << "both cells share one mask";
      // 255 in the mask is a clear pixel, whose picture colour does not matter.
      if (mask[0] == 255) continue;
      ++inked;
      // Where the mask shows ink, the white cell is white and the red cell
      // red, or black where the shadow falls.
      const std::array<int, 3> white = Bgr(slot.surface, x, y);
      const std::array<int, 3> red = Bgr(slot.surface, 2 * w + x, y);
      EXPECT_TRUE(white == (std::array<int, 3>{255, 255, 255}) || white[0] == white[2]) << x << "," << y;
      // Red ink and black shadow both have no blue and no green, so both channels have to be 0
      // wherever the mask shows something.
      EXPECT_EQ(red[0], 0);
      EXPECT_EQ(red[1], 0);
    }
  }
  // Makes sure the loop met some ink and did not skip every pixel as clear.
  EXPECT_GT(inked, 40);
}

TEST_F(TextDrawingTest, TextSpriteTagsTakeAVariableAndNeedAColour) {
  // $7 in the tag below stands for this string. Its two single-byte letters share one cell.
  state.vars.strs[7] = "Hi";
  ImageSlot slot;
  // The tag names no font size, so the cell has the 26 pixels of the window's font.
  LoadTextSpriteTag(state, slot, "#00ff00$7");
  EXPECT_EQ(slot.cellCount, 1);
  // One cell of the window's font: 26 + 1 + 2 wide, doubled for the mask.
  EXPECT_EQ(slot.surface.width, 2 * (26 + 1 + 2));
  try {
    LoadTextSpriteTag(state, slot, "/16,16,0;Hello");
    // Reached only when the tag without a colour is accepted.
    ADD_FAILURE() << "no error";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, Sjis("画像タグ:sの次は色指定#rrggbbです。"));
  }
}

TEST_F(TextDrawingTest, TheFontLibraryDrawsTextSpritesWhenItLoads) {
  state.textSettings.fontLibrary = VELMORA_FONT_FIXTURE;
  ImageSlot slot;
  LoadTextSpriteTag(state, slot, "/16,16,0,0;#102030AB");
  // The 16 pixels of one cell and the two of the margins. No shadow column is added for this tag.
  const int w = 16 + 2;
  ASSERT_EQ(slot.surface.width, 2 * w);
  // The library's block: its colours in the picture, opaque in the mask.
  EXPECT_EQ(Bgr(slot.surface, 3, 5), (std::array<int, 3>{0x10, 0x20, 0x30}));
  // The mask begins at w, right of the picture, so this is the mask of the pixel checked above. 0
  // is opaque.
  EXPECT_EQ(Bgr(slot.surface, w + 3, 5), (std::array<int, 3>{0, 0, 0}));
  // Right of it the picture stays black and the mask clear.
  EXPECT_EQ(Bgr(slot.surface, 12, 5), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(Bgr(slot.surface, w + 12, 5), (std::array<int, 3>{255, 255, 255}));
  // A library that cannot be loaded leaves the glyphs to draw.
  state.textSettings.fontLibrary = "no_such_font_library.dll";
  // The slot is used again: the new picture replaces the one the library drew, and no error is
  // raised for the missing library.
  LoadTextSpriteTag(state, slot, "/16,16,0,0;#102030AB");
  EXPECT_EQ(Bgr(slot.surface, w + 1, 15), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(TextDrawingTest, NumberDisplaysHoldThreeCharacterCells) {
  // Each value gets a fresh surface, so the ink of one number cannot widen the bounds of the next.
  const auto inkOf = [&](int32_t value) {
    Surface surface = Grey(100);
    DrawNumberDisplay(state, surface, value, 10, 20, 12, 24, 0xFFFFFF);
    return Changed(surface);
  };
  const Bounds seven = inkOf(7);  // "  7": only the third cell
  // The cells are 12 wide from x = 10 on, so the third one covers columns 34 to 45.
  EXPECT_GE(seven.left, 10 + 2 * 12);
  EXPECT_LT(seven.right, 10 + 3 * 12);
  EXPECT_GE(seven.top, 20);
  EXPECT_LT(seven.bottom, 20 + 24);
  const Bounds cut = inkOf(1234);  // "123": the fourth digit is cut
  EXPECT_LT(cut.left, 10 + 12);
  // A fourth digit would start at column 46.
  EXPECT_LT(cut.right, 10 + 3 * 12);
  const Bounds negative = inkOf(-5);  // " -5"
  // The first cell is blank, so the sign starts no earlier than column 22.
  EXPECT_GE(negative.left, 10 + 12);
  // Part of a display past the screen's edge is dropped.
  Surface edge = Grey(100);
  // Of a display 36 wide and 24 high, only 10 columns and 10 rows are still on the screen.
  DrawNumberDisplay(state, edge, 999, 150, 110, 12, 24, 0xFFFFFF);
  EXPECT_GT(Changed(edge).count, 0);
}

}  // namespace
}  // namespace velmora
