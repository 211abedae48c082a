/*
 * Decodes the first image of a cursor file into top-down RGBA pixels with a hot spot. The
 * directory entry locates a bitmap that holds a header, an optional colour table, the colour rows
 * and then a 1-bit mask. The header fields and total size are checked before any row is sliced,
 * and unsupported or truncated input gives nullopt. Transparency comes from the image's own alpha
 * if it has any, otherwise from the mask.
 */
#include "window/cursor_file.h"

#include <vector>

#include "archive/byte_cursor.h"

namespace velmora {
namespace {

constexpr uint32_t kInfoHeaderBytes = 40;
constexpr int kMaxCursorSide = 256;

uint32_t U32At(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  ByteCursor(bytes, at).ReadU32Le(value);
  return value;
}

// Reads two bytes, low byte first, without a bounds check, so callers test the size beforehand.
// The unsigned casts keep bytes from 0x80 up from sign-extending.
uint16_t U16At(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Bytes per row, padded to a multiple of four: 33 pixels at 1 bit round up to 64 bits, or 8 bytes.
size_t Stride(int width, int bits) { return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32) * 4; }

// The colour of pixel x in one row of the colour image, as blue, green,
// red and alpha.
void ReadPixel(std::string_view row, std::string_view table, int bits, int x, uint8_t out[4]) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(row[i]); };
  if (bits >= 24) {
    const size_t at = static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
    out[0] = byte(at);
    out[1] = byte(at + 1);
    out[2] = byte(at + 2);
    out[3] = bits == 32 ? byte(at + 3) : 0;
    return;
  }
  const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bits);
  // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so byte 1 is
  // shifted by 0 and its low half is the index.
  const size_t index = (byte(bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
  for (int c = 0; c < 3; ++c) {
    // An index beyond the table gives black instead of reading past its end.
    out[c] = index * 4 + 3 < table.size() ? static_cast<uint8_t>(table[index * 4 + static_cast<size_t>(c)]) : 0;
  }
  out[3] = 0;
}

}  // namespace

std::optional<platform::CursorImage> DecodeCursorFile(std::string_view bytes) {
  constexpr size_t kDirectoryBytes = 6;
  constexpr size_t kEntryBytes = 16;
  if (bytes.size() < kDirectoryBytes + kEntryBytes || U16At(bytes, 0) != 0 || U16At(bytes, 4) == 0) return std::nullopt;
  const size_t entry = kDirectoryBytes;
  platform::CursorImage image;
  image.hotX = U16At(bytes, entry + 4);
  image.hotY = U16At(bytes, entry + 6);
  const std::string_view dib = ArchiveSlice(bytes, U32At(bytes, entry + 12), U32At(bytes, entry + 8));
  if (dib.size() < kInfoHeaderBytes || U32At(dib, 0) < kInfoHeaderBytes) return std::nullopt;

  const auto width = static_cast<int32_t>(U32At(dib, 4));
  // The stored height counts colour and mask rows together, so a 32-row cursor says 64.
  const auto doubleHeight = static_cast<int32_t>(U32At(dib, 8));
  const int bits = U16At(dib, 14);
  const uint32_t compression = U32At(dib, 16);
  if (width <= 0 || width > kMaxCursorSide || doubleHeight < 2 || doubleHeight > 2 * kMaxCursorSide ||
      compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    return std::nullopt;
  }
  const int height = doubleHeight / 2;
  const uint32_t used = U32At(dib, 32);
  // A zero count means a full table: 256 entries, or 1,024 bytes, at 8 bits. Deeper images are
  // taken to have none.
  const size_t tableBytes = bits <= 8 ? 4 * static_cast<size_t>(used != 0 ? used : 1u << bits) : 0;
  const size_t colourStart = U32At(dib, 0) + tableBytes;
  const size_t colourStride = Stride(width, bits);
  const size_t maskStride = Stride(width, 1);
  const size_t maskStart = colourStart + colourStride * static_cast<size_t>(height);
  // The mask is the last block, so this one test also covers the table and colour rows sliced
  // below.
  if (maskStart + maskStride * static_cast<size_t>(height) > dib.size()) return std::nullopt;
  const std::string_view table = dib.substr(U32At(dib, 0), tableBytes);

  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // A 32-bit image whose alpha is zero throughout uses the mask, as the
  // older cursors did.
  std::vector<uint8_t> maskAlpha(image.rgba.size() / 4);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    const size_t stored = static_cast<size_t>(height - 1 - y);
    const std::string_view row = dib.substr(colourStart + stored * colourStride, colourStride);
    const std::string_view mask = dib.substr(maskStart + stored * maskStride, maskStride);
    for (int x = 0; x < width; ++x) {
      const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      uint8_t bgra[4];
      ReadPixel(row, table, bits, x, bgra);
      // Mask bits also run from the high end: x = 10 is byte 1, shifted by 5. A set bit means
      // transparent.
      const bool transparent = (static_cast<uint8_t>(mask[static_cast<size_t>(x) / 8]) >> (7 - x % 8)) & 1;
      uint8_t* out = &image.rgba[pixel * 4];
      out[0] = bgra[2];
      out[1] = bgra[1];
      out[2] = bgra[0];
      out[3] = bgra[3];
      maskAlpha[pixel] = transparent ? 0 : 255;
      anyAlpha |= bgra[3] != 0;
    }
  }
  // Needs the whole image scanned first, since a single nonzero alpha anywhere keeps the image's
  // own alpha for every pixel.
  if (bits != 32 || !anyAlpha) {
    for (size_t pixel = 0; pixel < maskAlpha.size(); ++pixel) image.rgba[pixel * 4 + 3] = maskAlpha[pixel];
  }
  return image;
}

}  // namespace velmora
