/*
 * Pictures are described as BmpFile values, turned into file bytes by MakeBmp and handed to
 * DecodeBmp, and the resulting Surface is compared field by field with the description. Damaged or
 * oversized descriptions go the same way and must leave the surface empty. The encoder is checked
 * in the other direction: its bytes are parsed with the layout functions and, in one test, decoded
 * again. The last test repeats the round trip through real files in a GameFolder. Many expected
 * offsets rest on a 14-byte file header and a 40-byte info header, 54 bytes together.
 */
#include "graphics/bmp_decoder.h"

#include <gtest/gtest.h>

#include <limits>

#include "graphics/bmp_files.h"
#include "graphics/bmp_layout.h"
#include "picture_fixtures.h"

namespace velmora {
namespace {

using test::BmpFile;
using test::MakeBmp;

// The span borrows the string's memory. Passing a temporary, as in Bytes(MakeBmp(bmp)), works
// because the temporary lives until the end of the full expression; a span stored in a variable
// would dangle.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Takes int so that values above 127, such as 0xA0, can stand in a braced list; as char constants
// they could be rejected as narrowing.
std::string Row(std::initializer_list<int> bytes) {
  std::string row;
  for (int b : bytes) row += static_cast<char>(b);
  return row;
}

// Stored rows of a 3 x 2 picture for each bit count, each row padded to four
// bytes, and the table the bit count needs.
struct DepthCase {
  uint16_t bitCount;
  std::string rows;
  std::vector<uint32_t> palette;
  // Bytes per stored row, rounded up to a multiple of four: three pixels of 24 bits are 9 bytes,
  // so 12.
  int stride;
  // Two to the power of the bit count up to 8 bits, and 0 for the direct-colour depths.
  int tableEntries;
};

// Each entry gets a different value, so a shifted table shows up. Entry 1 is 0x010203, and entry
// 255 is 0x010100FD, which also puts a non-zero value in the fourth byte of an entry.
std::vector<uint32_t> Ramp(int entries) {
  std::vector<uint32_t> palette;
  for (int i = 0; i < entries; ++i) palette.push_back(static_cast<uint32_t>(i * 0x010203));
  return palette;
}

class BmpDepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(BmpDepthTest, KeepsBitCountTableAndRows) {
  const DepthCase& depth = GetParam();
  BmpFile bmp;
  bmp.width = 3;
  bmp.height = 2;
  bmp.bitCount = depth.bitCount;
  bmp.palette = depth.palette;
  bmp.pixels = depth.rows;
  Surface surface;
  ASSERT_TRUE(DecodeBmp(Bytes(MakeBmp(bmp)), surface));

  EXPECT_EQ(surface.width, 3);
  EXPECT_EQ(surface.height, 2);
  EXPECT_EQ(surface.BitCount(), depth.bitCount);
  EXPECT_EQ(surface.stride, depth.stride);
  EXPECT_EQ(surface.imageBytes, static_cast<uint32_t>(depth.stride * 2));
  EXPECT_EQ(surface.colourTableEntries, depth.tableEntries);
  // The comparison takes in the padding bytes. The height is positive, so the file's bottom-up
  // rows are already in memory order and need no rearranging.
  EXPECT_EQ(std::string(surface.pixels.begin(), surface.pixels.end()), depth.rows);
  EXPECT_EQ(surface.fileHeader.type, kBmpType);
  // The bitmap info block is the header followed by the table as in the file.
  ASSERT_EQ(surface.bitmapInfo.size(), 40u + 4u * static_cast<size_t>(depth.tableEntries));
  EXPECT_EQ(ParseInfoHeader(surface.bitmapInfo.data()).bitCount, depth.bitCount);
  for (size_t i = 0; i < depth.palette.size(); ++i) {
    EXPECT_EQ(LoadU32(surface.ColourTable() + 4 * i), depth.palette[i]) << "entry " << i;
  }
}

// The rows hold real three-pixel data, padded: at 4 bits, 0x12 0x30 is the indexes 1, 2, 3 and a
// spare half byte. The name generator adds the bit count, giving names such as 8Bit.
INSTANTIATE_TEST_SUITE_P(
    EveryBitCount, BmpDepthTest,
    testing::Values(DepthCase{1, Row({0xA0, 0, 0, 0, 0x40, 0, 0, 0}), Ramp(2), 4, 2},
                    DepthCase{4, Row({0x12, 0x30, 0, 0, 0xFE, 0xD0, 0, 0}), Ramp(16), 4, 16},
                    DepthCase{8, Row({1, 2, 255, 0, 7, 8, 9, 0}), Ramp(256), 4, 256},
                    DepthCase{16, Row({1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}), {}, 8, 0},
                    DepthCase{
                        24, Row({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}), {}, 12, 0},
                    DepthCase{32, std::string(24, '\x5A'), {}, 12, 0}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::to_string(info.param.bitCount) + "Bit"; });

// Run-length compressed pictures keep their size, depth and table; their
// pixels stay zero.
TEST(BmpDecoder, RunLengthPicturesAreBlackOfTheirSize) {
  // Compression 1 goes with 8-bit pictures and compression 2 with 4-bit ones, so the two values
  // must stay paired.
  for (const auto& [bitCount, compression] : {std::pair<uint16_t, uint32_t>{8, 1}, {4, 2}}) {
    BmpFile bmp;
    bmp.width = 5;
    bmp.height = 3;
    bmp.bitCount = bitCount;
    bmp.compression = compression;
    bmp.palette = Ramp(bitCount == 8 ? 256 : 16);
    // Six bytes are fewer than the 24 that 5 x 3 pixels take at 8 bits, so decoding must not
    // demand a full set of pixel bytes from a compressed file.
    bmp.pixels = Row({0x02, 0x01, 0x00, 0x00, 0x00, 0x01});  // runs and end of bitmap
    Surface surface;
    ASSERT_TRUE(DecodeBmp(Bytes(MakeBmp(bmp)), surface)) << bitCount;
    EXPECT_EQ(surface.width, 5);
    EXPECT_EQ(surface.height, 3);
    EXPECT_EQ(surface.BitCount(), bitCount);
    EXPECT_EQ(surface.infoHeader.compression, compression);
    EXPECT_EQ(LoadU32(surface.ColourTable() + 4), 0x010203u);
    EXPECT_EQ(surface.pixels.size(), surface.imageBytes);
    EXPECT_TRUE(std::all_of(surface.pixels.begin(), surface.pixels.end(), [](uint8_t b) { return b == 0; }));
  }
}

TEST(BmpDecoder, TopDownRowsAreStoredBottomUp) {
  BmpFile bmp;
  bmp.width = 1;
  // A negative height marks a file whose first stored row is the top one. The decoder reverses the
  // rows and keeps the positive height in both the surface and its header, so the two agree with
  // the new order.
  bmp.height = -3;
  bmp.pixels = Row({1, 1, 1, 0, 2, 2, 2, 0, 3, 3, 3, 0});  // top row first
  Surface surface;
  ASSERT_TRUE(DecodeBmp(Bytes(MakeBmp(bmp)), surface));
  EXPECT_EQ(surface.height, 3);
  EXPECT_EQ(surface.infoHeader.height, 3);
  EXPECT_EQ(surface.Row(0)[0], 1);
  EXPECT_EQ(surface.Row(2)[0], 3);
  EXPECT_EQ(surface.pixels[0], 3);  // memory starts with the bottom row
}

// The table is as long as the colours-used field says and the pixels follow
// it directly, whatever the file header's pixel offset claims.
TEST(BmpDecoder, ColoursUsedSetsTableLength) {
  BmpFile bmp;
  bmp.width = 2;
  bmp.height = 1;
  bmp.bitCount = 8;
  bmp.coloursUsed = 3;
  bmp.palette = {0x112233, 0x445566, 0x778899};
  bmp.pixels = Row({2, 1, 0, 0});
  std::string file = MakeBmp(bmp);
  // Byte 10 is the low byte of the little-endian pixel offset. It now claims 127, while the pixels
  // really start at 14 + 40 + 3 * 4 = 66.
  file[10] = 0x7F;  // a pixel offset that is never used
  Surface surface;
  ASSERT_TRUE(DecodeBmp(Bytes(file), surface));
  // The surface's table has the full 256 entries for 8 bits although the file brings three. Entry
  // 2, at byte 8, is the last one read, and entry 3, at byte 12, is zero.
  EXPECT_EQ(surface.colourTableEntries, 256);
  EXPECT_EQ(LoadU32(surface.ColourTable() + 8), 0x778899u);
  EXPECT_EQ(LoadU32(surface.ColourTable() + 12), 0u);
  EXPECT_EQ(surface.pixels[0], 2);
  EXPECT_EQ(surface.pixels[1], 1);

  // A direct-colour picture may carry a table too; it is stepped over.
  BmpFile direct;
  direct.width = 1;
  direct.height = 1;
  direct.coloursUsed = 2;
  direct.palette = {0xFFFFFF, 0xFFFFFF};
  direct.pixels = Row({9, 8, 7, 0});
  // The surface still holds the 8-bit picture, so this also checks that decoding replaces the old
  // table. If the two entries were not skipped, the first pixel byte would be 0xFF instead of 9.
  ASSERT_TRUE(DecodeBmp(Bytes(MakeBmp(direct)), surface));
  EXPECT_EQ(surface.colourTableEntries, 0);
  EXPECT_EQ(surface.pixels[0], 9);
}

TEST(BmpDecoder, LongerInfoHeadersAreSteppedOver) {
  BmpFile bmp;
  // The 84 bytes beyond the usual 40 lie between the header and the pixels. The decoder has to
  // skip by the size the file states, yet the header it keeps says 40 again.
  bmp.infoSize = 124;
  bmp.pixels = Row({4, 5, 6, 0});
  Surface surface;
  ASSERT_TRUE(DecodeBmp(Bytes(MakeBmp(bmp)), surface));
  EXPECT_EQ(surface.pixels[0], 4);
  EXPECT_EQ(surface.infoHeader.size, 40u);
}

// A header that announces more than the bytes hold, or a size no surface
// may have, is refused before any pixel memory is taken.
struct BadHeader {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  const char* name;
  BmpFile bmp;
  size_t cut = 0;              // bytes removed from the end of the file
  uint32_t infoSizeField = 0;  // when not 0, written over the info header's size
};

// The pixel data normally fits the header, so that a case fails only for the fault it names.
BmpFile Picture(int32_t width, int32_t height, uint16_t bits, uint32_t compression = 0, uint32_t coloursUsed = 0) {
  BmpFile bmp;
  bmp.width = width;
  bmp.height = height;
  bmp.bitCount = bits;
  bmp.compression = compression;
  bmp.coloursUsed = coloursUsed;
  bmp.palette = Ramp(bits <= 8 ? 1 << bits : 0);
  // A width below 1 counts as 1 here, which keeps the stride positive for the zero and negative
  // widths.
  const int stride = (bits * std::max(width, 1) + 31) / 32 * 4;
  // The 4096-byte cap keeps a 32000 x 32000 case from allocating about 4 GB. The height is widened
  // before std::abs because the magnitude of the smallest int32_t does not fit 32 bits.
  bmp.pixels.assign(static_cast<size_t>(std::min<int64_t>(int64_t{stride} * std::abs(int64_t{height}), 4096)), 'x');
  return bmp;
}

class BmpBadHeaderTest : public testing::TestWithParam<BadHeader> {};

TEST_P(BmpBadHeaderTest, IsRefused) {
  std::string file = MakeBmp(GetParam().bmp);
  file.resize(file.size() - GetParam().cut);
  if (GetParam().infoSizeField != 0) {
    std::string field;
    test::PutU32(field, GetParam().infoSizeField);
    // The info header's size is the four bytes after the 14-byte file header. Replacing four bytes
    // by four leaves every later offset as it was.
    file.replace(14, 4, field);
  }
  Surface surface;
  EXPECT_FALSE(DecodeBmp(Bytes(file), surface));
  EXPECT_TRUE(surface.Empty());
  EXPECT_TRUE(surface.pixels.empty());
}

// The oversized pictures use compression 1, where missing pixel bytes are no reason to refuse, so
// the size itself is what is tested. The cuts are counted from the end: a 1 x 1 file of 24 bits
// has 58 bytes and keeps 8 of them, while TableTruncated loses its 4 pixel bytes and 200 of 256
// table entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, BmpBadHeaderTest,
    testing::Values(
        BadHeader{"ShorterThanHeaders", Picture(1, 1, 24), 50}, BadHeader{"CoreHeader", Picture(1, 1, 24), 0, 12},
        BadHeader{"InfoHeaderPastEnd", Picture(1, 1, 24), 0, 0x7FFFFFF0}, BadHeader{"BitCountTwo", Picture(4, 1, 2)},
        BadHeader{"BitCountZero", Picture(4, 1, 0)}, BadHeader{"BitCount64", Picture(1, 1, 64)},
        BadHeader{"ZeroWidth", Picture(0, 1, 24)}, BadHeader{"NegativeWidth", Picture(-5, 1, 24)},
        BadHeader{"ZeroHeight", Picture(1, 0, 24)},
        BadHeader{"SmallestHeight", Picture(1, std::numeric_limits<int32_t>::min(), 24)},
        BadHeader{"WidthPastBound", Picture(40000, 1, 8, 1)}, BadHeader{"BytesPastBound", Picture(32000, 32000, 32, 1)},
        BadHeader{"HugeCompressed", Picture(30000, 30000, 24, 1)},
        BadHeader{"ColoursUsedPastEnd", Picture(2, 2, 8, 0, 100000)},
        BadHeader{"ColoursUsedOverflow", Picture(2, 2, 8, 0, 0xFFFFFFFF)},
        BadHeader{"TableTruncated", Picture(1, 1, 8), 4 + 4 * 200}, BadHeader{"PixelsTruncated", Picture(3, 3, 24), 1},
        BadHeader{"PixelsMissing", Picture(16, 16, 24), 16 * 16 * 3}),
    [](const testing::TestParamInfo<BadHeader>& info) { return info.param.name; });

TEST(BmpEncoder, WritesTheEngineLayoutAndReadsBack) {
  Surface picture = MakeSurface(3, 2);
  for (size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = static_cast<uint8_t>(i * 7);
  const ByteString file = EncodeBmp(picture);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  // No table lies between the headers and the pixels of this surface, so the pixels start at byte
  // 54.
  ASSERT_EQ(file.size(), 54u + picture.imageBytes);
  const BmpFileHeader fileHeader = ParseFileHeader(bytes);
  EXPECT_EQ(fileHeader.type, kBmpType);
  EXPECT_EQ(fileHeader.fileSize, 54u + picture.imageBytes);
  EXPECT_EQ(fileHeader.pixelOffset, 54u);
  const BmpInfoHeader info = ParseInfoHeader(bytes + 14);
  EXPECT_EQ(info.size, 40u);
  EXPECT_EQ(info.planes, 1);
  EXPECT_EQ(info.compression, 0u);
  EXPECT_EQ(info.imageSize, 0u);
  EXPECT_EQ(info.coloursUsed, 0u);
  EXPECT_EQ(info.coloursImportant, 0u);
  Surface back;
  ASSERT_TRUE(DecodeBmp(Bytes(file), back));
  // The pattern runs through the row padding too, so the padding bytes must survive the round trip
  // along with the colours.
  EXPECT_EQ(back.pixels, picture.pixels);
}

TEST(BmpEncoder, PalettedPicturesWriteTheirTable) {
  BmpFile bmp;
  bmp.width = 2;
  bmp.height = 2;
  bmp.bitCount = 8;
  bmp.coloursUsed = 4;
  bmp.palette = {0x000001, 0x000002, 0x000003, 0x000004};
  bmp.pixels = Row({0, 1, 0, 0, 2, 3, 0, 0});
  Surface picture;
  ASSERT_TRUE(DecodeBmp(Bytes(MakeBmp(bmp)), picture));
  const ByteString file = EncodeBmp(picture);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
  // The encoder writes as many entries as the colours-used field says, here 4 * 4 = 16 bytes, not
  // the 256 entries the surface holds. Entry 3 therefore lies at 54 + 12 and the 8 pixel bytes
  // follow the table.
  EXPECT_EQ(ParseFileHeader(bytes).pixelOffset, 54u + 16u);
  EXPECT_EQ(file.size(), 54u + 16u + 8u);
  EXPECT_EQ(ParseInfoHeader(bytes + 14).coloursUsed, 4u);
  EXPECT_EQ(LoadU32(bytes + 54 + 12), 4u);

  picture.infoHeader.coloursUsed = 0;  // 0: the whole table
  EXPECT_EQ(EncodeBmp(picture).size(), 54u + 1024u + 8u);
  EXPECT_TRUE(EncodeBmp(Surface{}).empty());
}

TEST(BmpFiles, WriteThenReadAFile) {
  test::GameFolder folder;
  Surface picture = MakeSurface(5, 3);
  picture.pixels[7] = 77;
  ASSERT_TRUE(WriteBmpFile(picture, "shot.bmp"));
  Surface back;
  // The name differs from the written one in case only, so reading has to find files regardless of
  // case.
  ASSERT_TRUE(ReadBmpFile(back, "SHOT.BMP"));
  EXPECT_EQ(back.pixels, picture.pixels);

  EXPECT_FALSE(ReadBmpFile(back, "none.bmp"));
  folder.Write("junk.bmp", "junk");
  // The result tells whether the file could be read, not whether it held a picture. A caller has
  // to ask Empty() as well, and the picture read before is gone by then.
  EXPECT_TRUE(ReadBmpFile(back, "junk.bmp"));
  EXPECT_TRUE(back.Empty());
  EXPECT_FALSE(WriteBmpFile(Surface{}, "empty.bmp"));
}

}  // namespace
}  // namespace velmora
