// JPEG pictures: decoded into a 24-bit surface of the picture's pixel size,
// from a loose file or from an archive entry.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/surface.h"

namespace velmora {

struct EngineState;
struct ImageSlot;
struct Vl2Entry;
struct VlaEntry;

// False, with the surface empty, when the bytes are no JPEG the decoder
// reads or the picture's size is outside the surface bounds.
bool ReadJpegPicture(std::span<const uint8_t> bytes, Surface& surface);

// The three routes of the loader; each failure is fatal with its own message.
void ReadJpegFile(ImageSlot& slot, std::string_view name);
void ReadJpegVl2(ImageSlot& slot, const Vl2Entry& entry);
// Decodes the unpacked bytes at the entry's position while that has always
// worked; after the first failure every entry is decoded from its stored
// bytes with the file route's error.
void ReadJpegArchive(EngineState& state, ImageSlot& slot, const VlaEntry& entry);

}  // namespace velmora
