/*
 * ReadPictureTags splits a picture's text into settings stored in the ImageSlot and a PictureTags
 * result that holds the file name, mask, filters or text sprite. The tests feed it tag strings and
 * check both halves. Text beginning with `>` is a second stage: MakeColourRectangles paints it
 * into the slot's surface.
 */
#include "graphics/image_tags.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/image_slot.h"
#include "graphics/pixel_access.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

struct TagCase {
  const char* text;
  TransparencyMode mode;
  int32_t cells;
  int32_t delay;
  LoopMode loop;
  std::vector<int32_t> delays;
  const char* picture;
};

TEST(ImageTagsTest, ModeAndCellSpecs) {
  // Without a cell count the slot has one cell, delay 0 and Repeat. A count alone switches
  // animation off and gives Still, and so does loop number 3 even when a delay is given. Loop
  // numbers 0, 1 and 2 mean Repeat, StopAtLast and BackAndForth.
  const TagCase cases[] = {
      {":a/3,100,0;x.bmp", TransparencyMode::Alpha, 3, 100, LoopMode::Repeat, {}, "x.bmp"},
      {":c/4,<100,200,300,400>,2;x.bmp",
       TransparencyMode::Copy,
       4,
       kPerCellDelays,
       LoopMode::BackAndForth,
       {100, 200, 300, 400},
       "x.bmp"},
      {":l/2;x.bmp", TransparencyMode::LeftUp, 2, kNoCellAnimation, LoopMode::Still, {}, "x.bmp"},
      {":r;y.jpg", TransparencyMode::RightUp, 1, 0, LoopMode::Repeat, {}, "y.jpg"},
      {": \tc;y.jpg", TransparencyMode::Copy, 1, 0, LoopMode::Repeat, {}, "y.jpg"},
      {":a/2,50,3;z.png", TransparencyMode::Alpha, 2, kNoCellAnimation, LoopMode::Still, {}, "z.png"},
      // Unknown option letters name no mode; the default stays.
      {":x/2,10,1;p.bmp", TransparencyMode::Copy, 2, 10, LoopMode::StopAtLast, {}, "p.bmp"},
      // A list cut short by its `>` leaves the other delays at 0.
      {":c/3,<5,6>,0;p.bmp", TransparencyMode::Copy, 3, kPerCellDelays, LoopMode::Repeat, {5, 6, 0}, "p.bmp"},
      // At least one cell, whatever the count says.
      {":c/0;p.bmp", TransparencyMode::Copy, 1, kNoCellAnimation, LoopMode::Still, {}, "p.bmp"},
      {"plain.bmp", TransparencyMode::Copy, 1, 0, LoopMode::Repeat, {}, "plain.bmp"},
  };
  for (const TagCase& c : cases) {
    // A new slot for each case, so that no setting of the case before can pass for a default.
    ImageSlot slot;
    const PictureTags tags = ReadPictureTags(c.text, slot);
    EXPECT_EQ(slot.transparencyMode, c.mode) << c.text;
    EXPECT_EQ(slot.cellCount, c.cells) << c.text;
    EXPECT_EQ(slot.cellDelay, c.delay) << c.text;
    EXPECT_EQ(slot.loopMode, c.loop) << c.text;
    EXPECT_EQ(slot.cellDelays, c.delays) << c.text;
    EXPECT_EQ(tags.picture, c.picture) << c.text;
  }
}

TEST(ImageTagsTest, KeysMasksAndFilters) {
  ImageSlot slot;
  PictureTags tags = ReadPictureTags(":#FF8001;k.bmp", slot);
  EXPECT_EQ(slot.transparencyMode, TransparencyMode::KeyColour);
  EXPECT_EQ(slot.keyColour, (std::array<int32_t, 3>{255, 128, 1}));
  // A tag's colour takes six bytes whatever they are; one that is no digit counts as 0.
  slot = ImageSlot{};
  tags = ReadPictureTags(":#F0x0aZ;k.bmp", slot);
  // The digits go in pairs: F0 is 240, x0 is 0 and aZ is 10 * 16 + 0 = 160.
  EXPECT_EQ(slot.keyColour, (std::array<int32_t, 3>{240, 0, 160}));
  EXPECT_EQ(tags.picture, "k.bmp");

  slot = ImageSlot{};
  ReadPictureTags(":!17;k.bmp", slot);
  EXPECT_EQ(slot.transparencyMode, TransparencyMode::KeyColour);
  // A key given by index shares its mode with a key given by colour; only the field that is filled
  // differs.
  EXPECT_EQ(slot.keyIndex, 17);

  slot = ImageSlot{};
  tags = ReadPictureTags(":mmask.bmp;face.bmp", slot);
  // The mask is only named in the result, for the caller to load; the slot's mode stays at its
  // default.
  EXPECT_EQ(slot.transparencyMode, TransparencyMode::Copy);
  ASSERT_TRUE(tags.maskFile);
  EXPECT_EQ(*tags.maskFile, "mask.bmp");
  EXPECT_EQ(tags.picture, "face.bmp");

  slot = ImageSlot{};
  tags = ReadPictureTags("<B128, rgb10,20,30>bg.bmp", slot);
  EXPECT_EQ(tags.brightness, 128);
  ASSERT_TRUE(tags.colourFilter);
  EXPECT_EQ(tags.colourFilter->red, 10);
  EXPECT_EQ(tags.colourFilter->green, 20);
  EXPECT_EQ(tags.colourFilter->blue, 30);
  EXPECT_EQ(tags.picture, "bg.bmp");
  EXPECT_FALSE(tags.startsAnimation);
}

TEST(ImageTagsTest, TextSpriteTagsAreHandedOnWhole) {
  ImageSlot slot;
  const PictureTags tags = ReadPictureTags("<B10>: s/16,16,0;#ffffff#ff0000Hello", slot);
  ASSERT_TRUE(tags.textSprite);
  // The filter in front and the letter s are taken off, and the rest is passed on from its slash.
  // No picture name is left, so a caller has to look at textSprite first.
  EXPECT_EQ(*tags.textSprite, "/16,16,0;#ffffff#ff0000Hello");
  EXPECT_TRUE(tags.picture.empty());
  EXPECT_FALSE(ReadPictureTags(":c;s.bmp", slot).textSprite);
}

void ExpectTagFailure(const char* text, std::string_view caption, std::string_view message) {
  ImageSlot slot;
  try {
    const PictureTags tags = ReadPictureTags(text, slot);
    // Reading the tags leaves rectangle text untouched in the picture name, so errors in it appear
    // only when the rectangles are made.
    if (!tags.picture.empty() && tags.picture[0] == '>') MakeColourRectangles(tags.picture, slot);
    ADD_FAILURE() << "no error for " << text;
  } catch (const FatalError& error) {
    EXPECT_EQ(error.caption, Sjis(caption)) << text;
    EXPECT_EQ(error.message, Sjis(message)) << text;
  }
}

TEST(ImageTagsTest, Errors) {
  for (const char* text : {":c/3,100", ":c/3", ":c", ":a/2,<1,2", "<X>a.bmp", "<B10", "<rg1,2,3>a.bmp"}) {
    ExpectTagFailure(text, "タグエラー", "タグの指定がおかしいです。");
  }
  for (const char* text : {">10", ">10,20", ">10,20,ff0000", ">10;20,#ff0000"}) {
    ExpectTagFailure(text, "エラー", "グラフィックファイルのタグ指定*が間違っています。");
  }
  // One colour more than the 32 allowed. The width of 33 gives each stripe a whole pixel, so the
  // count is the only thing wrong.
  std::string many = ">33,1,";
  for (int i = 0; i < 33; ++i) many += "#000000";
  ExpectTagFailure(many.c_str(), "エラー", "矩形塗りつぶしの数は32個までです");
}

TEST(ImageTagsTest, ColourRectanglesAreStripesFromTheLeft) {
  ImageSlot slot;
  // Two colours share 100 columns, so the first stripe covers 0 to 49 and the second 50 to 99.
  MakeColourRectangles(">100,20,#ff0000#0000ff", slot);
  ASSERT_TRUE(slot.HasPicture());
  EXPECT_EQ(slot.surface.width, 100);
  EXPECT_EQ(slot.surface.height, 20);
  EXPECT_EQ(PixelAt(slot.surface, 0, 0), (Bgr{0, 0, 255}));
  EXPECT_EQ(PixelAt(slot.surface, 49, 19), (Bgr{0, 0, 255}));
  EXPECT_EQ(PixelAt(slot.surface, 50, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(PixelAt(slot.surface, 99, 19), (Bgr{255, 0, 0}));

  // Stripes are w / n wide; what is left over stays black.
  MakeColourRectangles(">5,1,#ffffff#ffffff", slot);
  EXPECT_EQ(PixelAt(slot.surface, 3, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(slot.surface, 4, 0), (Bgr{0, 0, 0}));
}

}  // namespace
}  // namespace velmora
