// The byte layout of the BMP headers: little-endian fields, packed, as they
// stand in a file and in a surface's bitmap info block.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace velmora {

uint16_t LoadU16(const uint8_t* bytes);
uint32_t LoadU32(const uint8_t* bytes);
void StoreU16(uint8_t* bytes, uint16_t value);
void StoreU32(uint8_t* bytes, uint32_t value);

// `bytes` holds at least the header's size (14 or 40 bytes).
BmpFileHeader ParseFileHeader(const uint8_t* bytes);
BmpInfoHeader ParseInfoHeader(const uint8_t* bytes);
void StoreFileHeader(uint8_t* bytes, const BmpFileHeader& header);
void StoreInfoHeader(uint8_t* bytes, const BmpInfoHeader& header);

}  // namespace velmora
