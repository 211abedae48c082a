/*
 * Feeds small constant-byte pictures to a ShownPicture and reads the kept copy back pixel by
 * pixel. A first Keep sets a base, a second one brings a rectangle, and the checks tell new bytes
 * from old ones and read the rectangle reported by Changed.
 */
#include "platform/shown_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::platform {
namespace {

// A 4 x 3 picture, rows bottom-up with a padded stride, every byte `value`.
struct Picture {
  // 48 bytes: each row has 4 pixels of 3 bytes plus 4 bytes of padding.
  explicit Picture(uint8_t value) : bytes(16 * 3, value) {}
  DisplayImage View(int left = 0, int top = 0, int width = 0, int height = 0) const {
    return {bytes.data(), 4, 3, 16, left, top, width, height};
  }
  std::vector<uint8_t> bytes;
};

// Tests count y from the top, memory from the bottom: y 0 of 3 rows at stride 16 starts at byte
// 32.
uint8_t KeptAt(const ShownPicture& shown, int x, int y) {
  const DisplayImage& image = shown.Image();
  return image.pixels[static_cast<size_t>(image.stride) * static_cast<size_t>(image.height - 1 - y) + 3 * x];
}

TEST(ShownPictureTest, OnlyTheChangedRectangleIsCopied) {
  ShownPicture shown;
  // The Picture dies with this statement, so later reads depend on Keep having copied its bytes.
  ASSERT_TRUE(shown.Keep(Picture(1).View()));
  EXPECT_EQ(shown.Changed().changedWidth, 4);
  // Only x 1-2, y 0-1 (top-left origin) of the new picture count.
  ASSERT_TRUE(shown.Keep(Picture(9).View(1, 0, 2, 2)));
  EXPECT_EQ(KeptAt(shown, 1, 0), 9);
  EXPECT_EQ(KeptAt(shown, 2, 1), 9);
  EXPECT_EQ(KeptAt(shown, 0, 0), 1);
  EXPECT_EQ(KeptAt(shown, 3, 1), 1);
  EXPECT_EQ(KeptAt(shown, 1, 2), 1);
  const DisplayImage& changed = shown.Changed();
  EXPECT_EQ(changed.changedLeft, 1);
  EXPECT_EQ(changed.changedTop, 0);
  EXPECT_EQ(changed.changedWidth, 2);
  EXPECT_EQ(changed.changedHeight, 2);
}

TEST(ShownPictureTest, RectanglesBeyondThePictureAreCut) {
  ShownPicture shown;
  ASSERT_TRUE(shown.Keep(Picture(1).View()));
  // Cut at the edges, 4 - 3 columns and 3 - 2 rows remain.
  ASSERT_TRUE(shown.Keep(Picture(5).View(3, 2, 100, 100)));
  EXPECT_EQ(KeptAt(shown, 3, 2), 5);
  EXPECT_EQ(KeptAt(shown, 2, 2), 1);
  EXPECT_EQ(shown.Changed().changedWidth, 1);
  EXPECT_EQ(shown.Changed().changedHeight, 1);
}

TEST(ShownPictureTest, ANewSizeIsCopiedWhole) {
  ShownPicture shown;
  std::vector<uint8_t> small(4, 2);
  ASSERT_TRUE(shown.Keep(DisplayImage{small.data(), 1, 1, 4}));
  ASSERT_TRUE(shown.Keep(Picture(7).View(0, 0, 1, 1)));
  EXPECT_EQ(KeptAt(shown, 3, 2), 7);
  EXPECT_EQ(shown.Changed().changedWidth, 4);
  EXPECT_EQ(shown.Changed().changedHeight, 3);
}

}  // namespace
}  // namespace velmora::platform
