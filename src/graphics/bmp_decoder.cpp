#include "graphics/bmp_decoder.h"

#include "graphics/bmp_layout.h"

namespace velmora {
namespace {

constexpr uint32_t kHeadersSize = kBmpFileHeaderSize + kBmpInfoHeaderSize;

bool KnownBitCount(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

int64_t RowCount(const BmpInfoHeader& info) { return info.height < 0 ? -int64_t{info.height} : int64_t{info.height}; }

}  // namespace

std::optional<uint32_t> DibImageBytes(const BmpInfoHeader& info) {
  if (!KnownBitCount(info.bitCount) || !SurfaceSizeAllowed(info.width, RowCount(info), info.bitCount)) {
    return std::nullopt;
  }
  return static_cast<uint32_t>(SurfaceStride(info.bitCount, info.width) * RowCount(info));
}

bool SurfaceFromDib(BmpInfoHeader info, std::span<const uint8_t> table, std::span<const uint8_t> pixels,
                    Surface& surface) {
  ReleaseSurface(surface);
  const std::optional<uint32_t> imageBytes = DibImageBytes(info);
  const bool uncompressed = info.compression == 0;
  if (!imageBytes || (uncompressed && pixels.size() < *imageBytes)) return false;
  const bool topDown = info.height < 0;

  Surface made;
  CreateSurface(made, info.width, static_cast<int>(RowCount(info)), info.bitCount);
  info.size = kBmpInfoHeaderSize;
  info.height = made.height;
  made.infoHeader = info;
  SyncBitmapInfo(made);
  const size_t tableBytes = std::min(table.size(), static_cast<size_t>(made.colourTableEntries) * kColourEntrySize);
  std::copy_n(table.data(), tableBytes, made.ColourTable());
  if (uncompressed) {
    const size_t stride = static_cast<size_t>(made.stride);
    if (topDown) {
      for (int y = 0; y < made.height; ++y)
        std::copy_n(pixels.data() + stride * static_cast<size_t>(y), stride, made.Row(y));
    } else {
      std::copy_n(pixels.data(), made.imageBytes, made.pixels.data());
    }
  }
  surface = std::move(made);
  return true;
}

bool DecodeBmp(std::span<const uint8_t> bytes, Surface& surface) {
  ReleaseSurface(surface);
  if (bytes.size() < kHeadersSize) return false;
  const BmpInfoHeader info = ParseInfoHeader(bytes.data() + kBmpFileHeaderSize);
  // Longer headers of later BMP versions begin with the same 40 bytes; the
  // colour table follows the whole header. Shorter ones are another layout.
  if (info.size < kBmpInfoHeaderSize || info.size > bytes.size() - kBmpFileHeaderSize) return false;
  if (!DibImageBytes(info)) return false;

  // The table holds as many entries as the colours-used field says, or the
  // full table of the bit count when it is 0; the pixels follow it directly.
  const uint64_t tableEntries = info.coloursUsed != 0 ? info.coloursUsed : ColourTableSize(info.bitCount);
  const uint64_t tableOffset = kBmpFileHeaderSize + uint64_t{info.size};
  const uint64_t pixelOffset = tableOffset + tableEntries * kColourEntrySize;
  if (pixelOffset > bytes.size()) return false;
  if (!SurfaceFromDib(info, bytes.subspan(tableOffset, pixelOffset - tableOffset), bytes.subspan(pixelOffset),
                      surface)) {
    return false;
  }
  surface.fileHeader = ParseFileHeader(bytes.data());
  return true;
}

ByteString EncodeBmp(const Surface& surface) {
  if (surface.Empty()) return {};
  // Pictures with a colour table write as many entries as their colours-used
  // field says (all of them when it is 0), never more than the table holds.
  const uint32_t tableSize = static_cast<uint32_t>(surface.colourTableEntries);
  const uint32_t coloursUsed = surface.infoHeader.coloursUsed;
  const uint32_t entries = coloursUsed != 0 ? std::min(coloursUsed, tableSize) : tableSize;
  const uint32_t tableBytes = entries * kColourEntrySize;

  BmpFileHeader fileHeader;
  fileHeader.type = kBmpType;
  fileHeader.pixelOffset = kHeadersSize + tableBytes;
  fileHeader.fileSize = fileHeader.pixelOffset + surface.imageBytes;
  BmpInfoHeader info = surface.infoHeader;
  info.size = kBmpInfoHeaderSize;
  info.planes = 1;
  info.compression = 0;
  info.imageSize = 0;
  info.coloursImportant = 0;
  // 0 says "no table" for direct colours and "the whole table" otherwise,
  // which is what was written when the field claimed more than the table.
  if (tableSize == 0 || coloursUsed > tableSize) info.coloursUsed = 0;

  ByteString file(fileHeader.fileSize, '\0');
  auto* out = reinterpret_cast<uint8_t*>(file.data());
  StoreFileHeader(out, fileHeader);
  StoreInfoHeader(out + kBmpFileHeaderSize, info);
  std::copy_n(surface.ColourTable(), tableBytes, out + kHeadersSize);
  std::copy_n(surface.pixels.data(), surface.imageBytes, out + fileHeader.pixelOffset);
  return file;
}

}  // namespace velmora
