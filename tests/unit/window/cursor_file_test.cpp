/*
 * Builds small cursor files in memory and checks what DecodeCursorFile makes of them. CursorFile
 * writes the headers with PutU16 and PutU32 and appends the palette, colour and mask bytes given
 * by the test; Pixel then picks single pixels from the decoded image. The tests cover palette
 * colours with a mask, the choice between alpha and mask, and the refusal of damaged files.
 */
#include "window/cursor_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Low byte first, as the format stores its numbers; PutU32 builds on this by writing the low half
// first.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(out, static_cast<uint16_t>(v >> 16));
}

// A one-image cursor file with its hot spot at (1, 0): the info header, the
// colour table, the colour rows and the mask rows, bottom-up.
std::string CursorFile(int width, int height, int bits, const std::string& table, const std::string& colourRows,
                       const std::string& maskRows) {
  // The bitmap part is built first because the directory entry before it has to state its size.
  std::string dib;
  PutU32(dib, 40);
  PutU32(dib, static_cast<uint32_t>(width));
  // The header's height counts the colour rows and the mask rows together, so a cursor 2 high
  // stores 4.
  PutU32(dib, static_cast<uint32_t>(2 * height));
  PutU16(dib, 1);
  PutU16(dib, static_cast<uint16_t>(bits));
  PutU32(dib, 0);
  PutU32(dib, static_cast<uint32_t>(colourRows.size() + maskRows.size()));
  PutU32(dib, 0);
  PutU32(dib, 0);
  // A palette entry takes 4 bytes, so an 8-byte table has 2 colours.
  PutU32(dib, static_cast<uint32_t>(table.size() / 4));
  PutU32(dib, 0);
  dib += table + colourRows + maskRows;
  std::string file;
  PutU16(file, 0);
  // Type 2 marks a cursor; an icon would have 1. The next value is the number of images.
  PutU16(file, 2);
  PutU16(file, 1);
  file.push_back(static_cast<char>(width));
  file.push_back(static_cast<char>(height));
  file.push_back(0);
  file.push_back(0);
  // In a cursor's entry these two fields hold the hot spot, x before y.
  PutU16(file, 1);
  PutU16(file, 0);
  PutU32(file, static_cast<uint32_t>(dib.size()));
  // The bitmap starts after the 6-byte file header and the 16-byte directory entry: 6 + 16 = 22.
  PutU32(file, 22);
  return file + dib;
}

std::vector<uint8_t> Pixel(const platform::CursorImage& image, int x, int y) {
  // The decoded image runs from the top row down with 4 bytes per pixel in the order red, green,
  // blue, alpha.
  const auto at = static_cast<size_t>((y * image.width + x) * 4);
  return {image.rgba.begin() + static_cast<long>(at), image.rgba.begin() + static_cast<long>(at) + 4};
}

TEST(CursorFileTest, TwoColourCursorTakesItsColoursAndMask) {
  // Palette: black, then red (stored blue, green, red, 0). Bottom row: red,
  // black; top row: black, red. The mask hides the bottom-right pixel.
  const std::string table("\x00\x00\x00\x00\x00\x00\xFF\x00", 8);
  // One bit per pixel, leftmost in the highest bit, each row padded to 4 bytes. 0x80 is the bits
  // 1, 0, so red then black; 0x40 is black then red.
  const std::string colour("\x80\x00\x00\x00\x40\x00\x00\x00", 8);
  const std::string mask("\x40\x00\x00\x00\x00\x00\x00\x00", 8);
  const auto image = DecodeCursorFile(CursorFile(2, 2, 1, table, colour, mask));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->hotX, 1);
  EXPECT_EQ(image->hotY, 0);
  EXPECT_EQ(Pixel(*image, 0, 0), (std::vector<uint8_t>{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(*image, 1, 0), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(*image, 0, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(*image, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST(CursorFileTest, ThirtyTwoBitCursorKeepsItsAlphaUnlessAllZero) {
  const std::string pixel("\x10\x20\x30\x80", 4);  // blue, green, red, alpha
  const std::string mask("\x80\x00\x00\x00", 4);   // the mask says transparent
  const auto withAlpha = DecodeCursorFile(CursorFile(1, 1, 32, "", pixel, mask));
  ASSERT_TRUE(withAlpha);
  EXPECT_EQ(Pixel(*withAlpha, 0, 0), (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x80}));
  const auto noAlpha = DecodeCursorFile(CursorFile(1, 1, 32, "", std::string("\x10\x20\x30\x00", 4), mask));
  ASSERT_TRUE(noAlpha);
  // With no alpha set anywhere the mask decides, and here it hides the pixel.
  EXPECT_EQ(Pixel(*noAlpha, 0, 0)[3], 0);
}

TEST(CursorFileTest, DamagedFilesAreRefused) {
  const std::string good = CursorFile(1, 1, 24, "", std::string("\x01\x02\x03\x00", 4), std::string(4, '\0'));
  ASSERT_TRUE(DecodeCursorFile(good));
  // Cuts the file at each length from 0 to one byte short, so each field and row is missing at
  // some point.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    EXPECT_FALSE(DecodeCursorFile(good.substr(0, cut))) << "cut at " << cut;
  }
  std::string wrongBits = good;
  // The bit count sits at offset 14 of the bitmap header, after 4 + 4 + 4 + 2 bytes.
  wrongBits[22 + 14] = 16;
  EXPECT_FALSE(DecodeCursorFile(wrongBits));
  std::string huge = good;
  // Offset 7 is the top byte of the width, which turns 1 into 0x40000001.
  huge[22 + 7] = 0x40;  // width far beyond any cursor
  EXPECT_FALSE(DecodeCursorFile(huge));
}

}  // namespace
}  // namespace velmora
