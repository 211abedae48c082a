// A picture in memory, laid out as a device-independent bitmap: the BMP file
// and info headers are kept beside the pixels, rows are stored bottom-up and
// padded to a multiple of four bytes, 24-bit pixels are blue, green, red.
// Plug-ins and saved screenshots rely on exactly this layout.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace velmora {

constexpr uint16_t kBmpType = 0x4D42;  // "BM"
constexpr uint32_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBmpInfoHeaderSize = 40;
constexpr uint32_t kColourEntrySize = 4;  // blue, green, red, 0

// Bounds of every surface, whoever asks for it: a header field, a script
// argument or a plug-in. They keep one picture well inside memory and every
// byte count inside 32 bits.
constexpr int kMaxSurfaceSide = 32767;
constexpr uint64_t kMaxSurfaceBytes = uint64_t{256} << 20;

struct BmpFileHeader {
  uint16_t type = 0;
  uint32_t fileSize = 0;
  uint16_t reserved1 = 0;
  uint16_t reserved2 = 0;
  uint32_t pixelOffset = 0;
};

struct BmpInfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  int32_t xPixelsPerMetre = 0;
  int32_t yPixelsPerMetre = 0;
  uint32_t coloursUsed = 0;
  uint32_t coloursImportant = 0;
};

struct Surface {
  BmpFileHeader fileHeader;
  BmpInfoHeader infoHeader;
  // The bitmap info block: a copy of the info header (40 bytes, as in a BMP
  // file) followed by the colour table. Empty when the surface is empty.
  std::vector<uint8_t> bitmapInfo;
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  int stride = 0;
  uint32_t imageBytes = 0;
  int colourTableEntries = 0;  // 2, 16 or 256 for 1, 4 and 8 bits, else 0

  bool Empty() const { return bitmapInfo.empty(); }
  int BitCount() const { return infoHeader.bitCount; }
  uint8_t* ColourTable() { return bitmapInfo.data() + kBmpInfoHeaderSize; }
  const uint8_t* ColourTable() const { return bitmapInfo.data() + kBmpInfoHeaderSize; }
  // The row at y (0 = top).
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(stride) * static_cast<size_t>(height - 1 - y); }
  const uint8_t* Row(int y) const {
    return pixels.data() + static_cast<size_t>(stride) * static_cast<size_t>(height - 1 - y);
  }

  platform::DisplayImage View() const { return {pixels.data(), width, height, stride}; }
  // The whole picture, of which only that rectangle changed.
  platform::DisplayImage View(int left, int top, int changedWidth, int changedHeight) const {
    return {pixels.data(), width, height, stride, left, top, changedWidth, changedHeight};
  }
};

constexpr int SurfaceStride(int bitsPerPixel, int width) { return (bitsPerPixel * width + 31) / 32 * 4; }
// Colour-table entries of a bit count: 2, 16, 256, or 0 for direct colours.
constexpr int ColourTableSize(int bitCount) { return bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0; }
// Whether a surface of that size fits the bounds above.
bool SurfaceSizeAllowed(int64_t width, int64_t height, int bitCount);

// Releases what the surface held and makes a zero-filled one (zero colour
// table too). False, leaving the surface empty, when the size is outside the
// bounds or the bit count is not 1, 4, 8, 16, 24 or 32.
bool CreateSurface(Surface& surface, int width, int height, int bitCount);
// Copies the info header into the bitmap info block after it was changed.
void SyncBitmapInfo(Surface& surface);
// Frees the pixels and the bitmap info block; the surface becomes empty.
void ReleaseSurface(Surface& surface);
// A black 24-bit surface.
Surface MakeSurface(int width, int height);

}  // namespace velmora
