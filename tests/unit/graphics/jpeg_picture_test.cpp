/*
 * Solid and noisy RGB rows are encoded to JPEG in memory, read back with ReadJpegPicture and
 * compared as blue, green, red bytes. Broken input must be refused or, when only image data is
 * missing, still give a picture. The last test calls the platform decoder directly to check how
 * its target callback can stop it.
 */
#include "graphics/jpeg_picture.h"

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/jpeg_decoder.h"

namespace velmora {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// JPEG is lossy, so each channel may be off by 3. The colour is passed as blue, green, red.
void ExpectNear(const uint8_t* bgr, int blue, int green, int red) {
  EXPECT_NEAR(bgr[0], blue, 3);
  EXPECT_NEAR(bgr[1], green, 3);
  EXPECT_NEAR(bgr[2], red, 3);
}

// A 16 x 16 picture: the top half red, the bottom half blue.
std::string RedOverBlue() {
  std::vector<uint8_t> rows = test::SolidRgb(16, 8, 255, 0, 0);
  const std::vector<uint8_t> bottom = test::SolidRgb(16, 8, 0, 0, 255);
  rows.insert(rows.end(), bottom.begin(), bottom.end());
  return test::EncodeJpeg(16, 16, rows);
}

TEST(JpegPicture, DecodesUprightIntoBottomUpRows) {
  Surface surface;
  ASSERT_TRUE(ReadJpegPicture(Bytes(RedOverBlue()), surface));
  EXPECT_EQ(surface.width, 16);
  EXPECT_EQ(surface.height, 16);
  EXPECT_EQ(surface.BitCount(), 24);
  ExpectNear(surface.Row(0) + 3 * 5, 0, 0, 255);
  ExpectNear(surface.Row(15) + 3 * 15, 255, 0, 0);
  ExpectNear(surface.pixels.data(), 255, 0, 0);  // memory starts with the bottom row
}

TEST(JpegPicture, PaddedRowsOfOddWidths) {
  const std::string jpeg = test::EncodeJpeg(5, 3, test::SolidRgb(5, 3, 10, 200, 90));
  Surface surface;
  ASSERT_TRUE(ReadJpegPicture(Bytes(jpeg), surface));
  // Five pixels take 15 bytes, so each row has a single padding byte, at index 15.
  EXPECT_EQ(surface.stride, 16);
  ExpectNear(surface.Row(2) + 3 * 4, 90, 200, 10);
  EXPECT_EQ(surface.Row(2)[15], 0);  // the padding stays zero
}

TEST(JpegPicture, RefusesWhatIsNoJpeg) {
  Surface surface;
  const std::string jpeg = RedOverBlue();
  for (const std::string& bytes : {std::string(), std::string("not a picture at all"), jpeg.substr(0, 20)}) {
    EXPECT_FALSE(ReadJpegPicture(Bytes(bytes), surface));
    EXPECT_TRUE(surface.Empty());
  }
}

// A stream that stops inside the image data still gives its picture.
TEST(JpegPicture, TruncatedImageDataStillDecodes) {
  std::vector<uint8_t> noise(64 * 64 * 3);
  // Noise compresses badly, which makes the file large; the size check below ensures that half of
  // it reaches past the headers into image data.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
  const std::string jpeg = test::EncodeJpeg(64, 64, noise);
  ASSERT_GT(jpeg.size(), 2000u);
  Surface surface;
  ASSERT_TRUE(ReadJpegPicture(Bytes(jpeg.substr(0, jpeg.size() / 2)), surface));
  EXPECT_EQ(surface.width, 64);
}

TEST(JpegDecoder, TheTargetMayRefuseTheSize) {
  int askedWidth = 0, askedHeight = 0;
  const bool decoded = platform::DecodeJpeg(Bytes(RedOverBlue()), [&](int width, int height) {
    askedWidth = width;
    askedHeight = height;
    // The callback learns the size before any pixels are written. An empty target refuses it, and
    // the decoder then returns false.
    return platform::JpegTarget{};
  });
  EXPECT_FALSE(decoded);
  EXPECT_EQ(askedWidth, 16);
  EXPECT_EQ(askedHeight, 16);
}

}  // namespace
}  // namespace velmora
