/*
 * Converts the two BMP headers between packed little-endian bytes and structs, going byte by byte
 * so that neither the host's byte order nor struct padding matters. The parse and store functions
 * use the same offsets, so a change to one side needs the same change to the other. No length is
 * checked here; the caller provides the full 14 or 40 bytes.
 */
#include "graphics/bmp_layout.h"

namespace velmora {

uint16_t LoadU16(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

uint32_t LoadU32(const uint8_t* bytes) {
  // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 128 or
  // more would run into the sign bit.
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void StoreU16(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}

void StoreU32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

BmpFileHeader ParseFileHeader(const uint8_t* bytes) {
  return {LoadU16(bytes), LoadU32(bytes + 2), LoadU16(bytes + 6), LoadU16(bytes + 8), LoadU32(bytes + 10)};
}

BmpInfoHeader ParseInfoHeader(const uint8_t* bytes) {
  BmpInfoHeader header;
  header.size = LoadU32(bytes);
  header.width = static_cast<int32_t>(LoadU32(bytes + 4));
  // Signed, because a top-down bitmap has a negative height: the bytes FE FF FF FF load as
  // 0xFFFFFFFE and become -2.
  header.height = static_cast<int32_t>(LoadU32(bytes + 8));
  header.planes = LoadU16(bytes + 12);
  header.bitCount = LoadU16(bytes + 14);
  header.compression = LoadU32(bytes + 16);
  header.imageSize = LoadU32(bytes + 20);
  header.xPixelsPerMetre = static_cast<int32_t>(LoadU32(bytes + 24));
  header.yPixelsPerMetre = static_cast<int32_t>(LoadU32(bytes + 28));
  header.coloursUsed = LoadU32(bytes + 32);
  header.coloursImportant = LoadU32(bytes + 36);
  return header;
}

void StoreFileHeader(uint8_t* bytes, const BmpFileHeader& header) {
  StoreU16(bytes, header.type);
  StoreU32(bytes + 2, header.fileSize);
  StoreU16(bytes + 6, header.reserved1);
  StoreU16(bytes + 8, header.reserved2);
  StoreU32(bytes + 10, header.pixelOffset);
}

void StoreInfoHeader(uint8_t* bytes, const BmpInfoHeader& header) {
  StoreU32(bytes, header.size);
  StoreU32(bytes + 4, static_cast<uint32_t>(header.width));
  StoreU32(bytes + 8, static_cast<uint32_t>(header.height));
  StoreU16(bytes + 12, header.planes);
  StoreU16(bytes + 14, header.bitCount);
  StoreU32(bytes + 16, header.compression);
  StoreU32(bytes + 20, header.imageSize);
  StoreU32(bytes + 24, static_cast<uint32_t>(header.xPixelsPerMetre));
  StoreU32(bytes + 28, static_cast<uint32_t>(header.yPixelsPerMetre));
  StoreU32(bytes + 32, header.coloursUsed);
  StoreU32(bytes + 36, header.coloursImportant);
}

}  // namespace velmora
