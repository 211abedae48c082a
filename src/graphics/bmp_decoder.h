// The engine's own BMP reader and writer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "graphics/surface.h"
#include "startup/byte_string.h"

namespace velmora {

// Decodes a BMP image held in memory into `surface`, keeping its bit count and
// colour table. Pixel data is read only for uncompressed images; a compressed
// one gives a zero-filled surface of its size. False, with the surface empty,
// when the bytes cannot hold what the header announces or the size is outside
// the surface bounds; no field is trusted before it was checked against them.
bool DecodeBmp(std::span<const uint8_t> bytes, Surface& surface);

// The pixel bytes a bitmap of that header holds, or nothing when its size or
// bit count is not one a surface can have.
std::optional<uint32_t> DibImageBytes(const BmpInfoHeader& info);
// A surface from the parts of a device-independent bitmap: its info header,
// colour-table bytes (entries past the table's size are ignored) and pixel
// rows, which an uncompressed bitmap must hold in full. A top-down bitmap
// (negative height) has its rows turned around into the bottom-up layout.
bool SurfaceFromDib(BmpInfoHeader info, std::span<const uint8_t> table, std::span<const uint8_t> pixels,
                    Surface& surface);

// The BMP file of a surface (24-bit, or 8-bit and below with its colour
// table); empty for an empty surface.
ByteString EncodeBmp(const Surface& surface);

}  // namespace velmora
