/*
 * Tests PNG reading at two levels. ReadPngPicture fills a 24-bit Surface with blue, green, red
 * pixels and, when asked for the alpha layout, puts a mask beside the colour of each cell;
 * platform::DecodePng hands the header and then the rows to callbacks and returns a result code.
 * Most inputs derive from a small ramp whose pixels encode their own position, so a misplaced
 * column or row shows up as a wrong value. Files assembled by hand add interlacing, palettes and a
 * forged header.
 */
#include "graphics/png_picture.h"

#include <gtest/gtest.h>

#include "picture_fixtures.h"
#include "platform/png_decoder.h"

namespace velmora {
namespace {

// The span only views the string's memory. Passing a temporary, as in Bytes(ColumnRamp()), works
// because it lives until the end of the full expression; a span kept longer would dangle.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Blue, green, red of the pixel at (x, y), y from the top.
std::array<int, 3> Pixel(const Surface& surface, int x, int y) {
  const uint8_t* p = surface.Row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// A 4 x 2 RGBA picture: each pixel's red is 10 × its column, green 10 × its
// row, blue 99, alpha 255 − 60 × column.
std::string ColumnRamp() {
  std::vector<uint8_t> rows;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The pixel at column 3, row 1 gets red 30, green 10, blue 99 and alpha 75.
      rows.insert(rows.end(), {uint8_t(10 * x), uint8_t(10 * y), 99, uint8_t(255 - 60 * x)});
    }
  }
  return test::EncodePng(4, 2, 4, rows);
}

TEST(PngPicture, WithoutAlphaLayoutKeepsTheColours) {
  Surface surface;
  ASSERT_TRUE(ReadPngPicture(Bytes(ColumnRamp()), false, 1, surface));
  EXPECT_EQ(surface.width, 4);
  EXPECT_EQ(surface.height, 2);
  EXPECT_EQ(surface.BitCount(), 24);
  // This pixel has alpha 75, yet its colour comes back unchanged: without the alpha layout,
  // transparency is dropped and not blended in.
  EXPECT_EQ(Pixel(surface, 3, 1), (std::array<int, 3>{99, 10, 30}));
  EXPECT_EQ(Pixel(surface, 0, 0), (std::array<int, 3>{99, 0, 0}));
}

TEST(PngPicture, AlphaLayoutPutsTransparencyRightOfEachCell) {
  Surface surface;
  ASSERT_TRUE(ReadPngPicture(Bytes(ColumnRamp()), true, 1, surface));
  ASSERT_EQ(surface.width, 8);
  EXPECT_EQ(Pixel(surface, 2, 1), (std::array<int, 3>{99, 10, 20}));
  EXPECT_EQ(Pixel(surface, 4, 0), (std::array<int, 3>{0, 0, 0}));        // column 0: opaque
  // The mask holds 255 minus alpha, so opaque is black: 255 - 75 = 180, the same in the three
  // channels.
  EXPECT_EQ(Pixel(surface, 7, 1), (std::array<int, 3>{180, 180, 180}));  // column 3: alpha 75

  // Two cells of two columns: colour, mask, colour, mask.
  ASSERT_TRUE(ReadPngPicture(Bytes(ColumnRamp()), true, 2, surface));
  ASSERT_EQ(surface.width, 8);
  // Index 2 is red, which names the source column, and index 0 reads the mask. Surface columns 0-1
  // and 4-5 hold source columns 0-1 and 2-3. Column 3 masks source column 1, with alpha 195 and so
  // 60; column 6 masks source column 2, with alpha 135 and so 120.
  EXPECT_EQ(Pixel(surface, 1, 0)[2], 10);
  EXPECT_EQ(Pixel(surface, 2, 0)[0], 0);
  EXPECT_EQ(Pixel(surface, 3, 0)[0], 60);
  EXPECT_EQ(Pixel(surface, 4, 0)[2], 20);
  EXPECT_EQ(Pixel(surface, 5, 0)[2], 30);
  EXPECT_EQ(Pixel(surface, 6, 0)[0], 120);
  EXPECT_EQ(Pixel(surface, 7, 1)[0], 180);
}

TEST(PngPicture, OpaquePictureInAlphaLayoutHasAnOpaqueMask) {
  // The file has no alpha channel, but the width still doubles, so callers get the same layout for
  // either kind of picture.
  const std::string png = test::EncodePng(2, 2, 3, test::SolidRgb(2, 2, 200, 100, 50));
  Surface surface;
  ASSERT_TRUE(ReadPngPicture(Bytes(png), true, 1, surface));
  ASSERT_EQ(surface.width, 4);
  EXPECT_EQ(Pixel(surface, 1, 1), (std::array<int, 3>{50, 100, 200}));
  EXPECT_EQ(Pixel(surface, 3, 1), (std::array<int, 3>{0, 0, 0}));
}

// Interlaced files and palettes with a transparent entry, in both layouts.
TEST(PngPicture, InterlacedAndPalettedFiles) {
  // At 9 x 9 each of the seven interlace passes holds at least one pixel, and the size is not a
  // multiple of the 8-pixel grid. The largest sample is 20 * 8 = 160, so it fits in a byte and
  // each pixel keeps its own colour.
  std::string rows;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) rows += std::string{char(20 * x), char(20 * y), char(7)};
  }
  Surface surface;
  ASSERT_TRUE(ReadPngPicture(Bytes(test::HandPng(9, 9, 2, 3, rows, true)), false, 1, surface));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) ASSERT_EQ(Pixel(surface, x, y), (std::array<int, 3>{7, 20 * y, 20 * x})) << x << y;
  }

  // The palette has two RGB entries but tRNS gives alpha for the first only; the PNG format treats
  // entries beyond its end as opaque. Alpha 0x40 becomes the mask value 0xFF - 0x40 = 0xBF.
  const std::string palette = test::PngChunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60", 6)) +
                              test::PngChunk("tRNS", std::string("\x40", 1));
  // The explicit length 2 matters: the first index is a zero byte, at which a plain C string would
  // end.
  const std::string png = test::HandPng(2, 1, 3, 1, std::string("\x00\x01", 2), false, palette);
  ASSERT_TRUE(ReadPngPicture(Bytes(png), true, 1, surface));
  EXPECT_EQ(Pixel(surface, 0, 0), (std::array<int, 3>{0x30, 0x20, 0x10}));
  EXPECT_EQ(Pixel(surface, 2, 0), (std::array<int, 3>{0xBF, 0xBF, 0xBF}));  // alpha 0x40
  EXPECT_EQ(Pixel(surface, 3, 0), (std::array<int, 3>{0, 0, 0}));           // no tRNS entry: opaque
  ASSERT_TRUE(ReadPngPicture(Bytes(png), false, 1, surface));
  EXPECT_EQ(Pixel(surface, 1, 0), (std::array<int, 3>{0x60, 0x50, 0x40}));
}

struct DecodeRun {
  platform::PngResult result;
  platform::PngInfo info;
  int rows = 0;
};

// The header callback stores the info and answers with accept, and the row callback only counts.
// If decoding fails before the header is reported, info keeps its initial value and rows stays 0.
DecodeRun Decode(const std::string& png, platform::PngLimits limits, bool wantAlpha, bool accept = true) {
  DecodeRun run;
  run.result = platform::DecodePng(
      Bytes(png), limits, wantAlpha,
      [&](const platform::PngInfo& info) {
        run.info = info;
        return accept;
      },
      [&](int, const uint8_t*) { ++run.rows; });
  return run;
}

TEST(PngDecoder, ReportsTransparencyOnlyWhenAsked) {
  const platform::PngLimits limits{1000, 1 << 20};
  DecodeRun run = Decode(ColumnRamp(), limits, true);
  ASSERT_EQ(run.result, platform::PngResult::Ok);
  EXPECT_TRUE(run.info.hasAlpha);
  EXPECT_EQ(run.info.width, 4);
  EXPECT_EQ(run.rows, 2);
  run = Decode(ColumnRamp(), limits, false);
  ASSERT_EQ(run.result, platform::PngResult::Ok);
  EXPECT_FALSE(run.info.hasAlpha);
}

// Damage and oversized headers are refused, never decoded past their data.
TEST(PngDecoder, RefusesDamageAndOversizedPictures) {
  const std::string png = ColumnRamp();
  const platform::PngLimits limits{1000, 1 << 20};
  // The cuts leave nothing, the signature alone, part of the header chunk, and a file without its
  // last 20 bytes: 12 of IEND, 4 of the image chunk's checksum and 4 of image data.
  for (size_t cut : {size_t{0}, size_t{8}, size_t{20}, png.size() - 20}) {
    EXPECT_EQ(Decode(png.substr(0, cut), limits, true).result, platform::PngResult::Corrupt) << cut;
  }
  std::string damaged = png;
  damaged[png.size() - 20] ^= 0x55;  // inside the image data: its checksum fails
  EXPECT_EQ(Decode(damaged, limits, true).result, platform::PngResult::Corrupt);
  // Lowering either limit alone is enough to refuse the picture, which is 4 pixels wide.
  EXPECT_EQ(Decode(png, {3, 1 << 20}, true).result, platform::PngResult::TooLarge);
  EXPECT_EQ(Decode(png, {1000, 16}, true).result, platform::PngResult::TooLarge);
  const DecodeRun refused = Decode(png, limits, true, false);
  EXPECT_EQ(refused.result, platform::PngResult::Refused);
  EXPECT_EQ(refused.rows, 0);

  // A header claiming a picture larger than any surface takes no memory.
  std::string huge = test::HandPng(1, 1, 2, 3, "abc", false);
  // Width and height start at byte 16, after the 8-byte signature and the chunk's length and type.
  // Both become 0x7FFF = 32767.
  huge.replace(16, 8, std::string("\x00\x00\x7F\xFF\x00\x00\x7F\xFF", 8));
  // The checksum follows the 13 header bytes, at 16 + 13 = 29, and covers type and data, 17 bytes
  // from 12. It is computed from the altered header; a stale one would get the file refused as
  // damaged before its size mattered.
  huge.replace(29, 4, [&] {
    std::string crc;
    test::PutU32Be(crc, test::Crc32(huge.substr(12, 17)));
    return crc;
  }());
  Surface surface;
  EXPECT_FALSE(ReadPngPicture(Bytes(huge), false, 1, surface));
  EXPECT_FALSE(ReadPngPicture(Bytes(png.substr(0, 40)), false, 1, surface));
  EXPECT_TRUE(surface.Empty());
}

}  // namespace
}  // namespace velmora
