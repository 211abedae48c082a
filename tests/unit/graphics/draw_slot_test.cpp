/*
 * Small pictures are drawn onto a black target and single pixels are read back, which shows what
 * was copied, skipped as transparent or clipped. IsTransparentAt is then asked about the same
 * transparency modes without any drawing.
 */
#include "graphics/draw_slot.h"

#include <gtest/gtest.h>

#include "graphics/image_slot.h"
#include "graphics/pixel_access.h"

namespace velmora {
namespace {

constexpr Bgr kGrey{0x40, 0x40, 0x40};
constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kBlue{255, 0, 0};

Surface Filled(int width, int height, Bgr colour) {
  Surface surface = MakeSurface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) StorePixel(surface.Row(y) + 3 * x, colour);
  }
  return surface;
}

// An 8-bit picture of two cells, 2 x 1 each: indexes 0 1 | 2 1, with the
// table 0 red, 1 blue, 2 grey.
ImageSlot IndexedSlot(TransparencyMode mode) {
  ImageSlot slot;
  CreateSlotSurface(slot, 4, 1, 8);
  const uint8_t indexes[4] = {0, 1, 2, 1};
  std::copy(indexes, indexes + 4, slot.surface.Row(0));
  const Bgr table[3] = {kRed, kBlue, kGrey};
  // Table entries are four bytes apart although a colour fills only three.
  for (int i = 0; i < 3; ++i) StorePixel(slot.surface.ColourTable() + 4 * i, table[i]);
  slot.cellCount = 2;
  slot.transparencyMode = mode;
  return slot;
}

TEST(DrawSlotTest, IndexedPicturesGoThroughTheirTableAndKeyByIndex) {
  Surface target = Filled(4, 1, Bgr{});
  ImageSlot slot = IndexedSlot(TransparencyMode::Copy);
  // The bounds include their last column and row. Two cells in a picture 4 wide make each cell 2
  // wide, so column 2 stays black even though the clip allows it.
  DrawSlot(slot, target, PixelBounds{0, 0, 3, 0}, 0, 0);
  EXPECT_EQ(PixelAt(target, 0, 0), kRed);
  EXPECT_EQ(PixelAt(target, 1, 0), kBlue);
  EXPECT_EQ(PixelAt(target, 2, 0), Bgr{});

  // The top-left index (0) is the key; cell 1 starts at column 2.
  target = Filled(4, 1, Bgr{});
  slot = IndexedSlot(TransparencyMode::LeftUp);
  slot.currentCell = 1;
  DrawSlot(slot, target, PixelBounds{0, 0, 3, 0}, 1, 0);
  // The key comes from the whole picture's corner, not from the cell's: cell 1 begins with index
  // 2, which is therefore drawn.
  EXPECT_EQ(PixelAt(target, 1, 0), kGrey);
  EXPECT_EQ(PixelAt(target, 2, 0), kBlue);

  target = Filled(4, 1, Bgr{});
  slot = IndexedSlot(TransparencyMode::KeyColour);
  slot.keyIndex = 1;
  DrawSlot(slot, target, PixelBounds{0, 0, 3, 0}, 0, 0);
  EXPECT_EQ(PixelAt(target, 0, 0), kRed);
  EXPECT_EQ(PixelAt(target, 1, 0), Bgr{});
}

TEST(DrawSlotTest, ClipAndScreenEdgesLimitTheDrawing) {
  Surface target = Filled(4, 4, Bgr{});
  ImageSlot slot;
  slot.surface = Filled(3, 3, kRed);
  slot.transparencyMode = TransparencyMode::Copy;
  // Source columns 1 and 2 land on target columns 0 and 1, and source rows 0 and 1 on rows 2 and
  // 3. The third row falls below the target.
  DrawSlot(slot, target, PixelBounds{0, 0, 1, 3}, -1, 2);
  EXPECT_EQ(PixelAt(target, 0, 2), kRed);
  EXPECT_EQ(PixelAt(target, 1, 3), kRed);
  EXPECT_EQ(PixelAt(target, 2, 3), Bgr{});
  EXPECT_EQ(PixelAt(target, 0, 1), Bgr{});
  // Far outside: nothing, and no access outside the pictures.
  DrawSlot(slot, target, PixelBounds{0, 0, 3, 3}, 1 << 30, -(1 << 30));
}

TEST(DrawSlotTest, TransparencyAtAPixel) {
  ImageSlot slot;
  slot.surface = Filled(4, 1, kRed);
  // Alpha layout of one cell: colour 2 wide, mask 2 wide.
  StorePixel(slot.surface.Row(0) + 6, Bgr{241, 0, 0});
  // The mask's blue byte decides: 241 is transparent and 240 is not, whatever green and red hold.
  StorePixel(slot.surface.Row(0) + 9, Bgr{240, 255, 255});
  slot.transparencyMode = TransparencyMode::Alpha;
  EXPECT_TRUE(IsTransparentAt(slot, 0, 0));
  EXPECT_FALSE(IsTransparentAt(slot, 1, 0));
  EXPECT_FALSE(IsTransparentAt(slot, 2, 0));  // outside the cell

  slot.transparencyMode = TransparencyMode::Copy;
  EXPECT_FALSE(IsTransparentAt(slot, 0, 0));
  slot.transparencyMode = TransparencyMode::LeftUp;
  EXPECT_TRUE(IsTransparentAt(slot, 1, 0));
  slot.transparencyMode = TransparencyMode::KeyColour;
  // The key is listed red, green, blue, so it matches the pixel stored above as Bgr{241, 0, 0}.
  slot.keyColour = {0, 0, 241};
  EXPECT_TRUE(IsTransparentAt(slot, 2, 0));
  EXPECT_FALSE(IsTransparentAt(slot, 0, 0));

  ImageSlot indexed = IndexedSlot(TransparencyMode::RightUp);
  // With a single cell the top-right corner is column 3, whose index 1 also stands in column 1.
  indexed.cellCount = 1;
  EXPECT_TRUE(IsTransparentAt(indexed, 1, 0));
  EXPECT_FALSE(IsTransparentAt(indexed, 0, 0));
}

}  // namespace
}  // namespace velmora
