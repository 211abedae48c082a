/*
 * Decodes JPEG bytes from a loose file, a VL2 entry or a VLA entry into a 24-bit surface. The
 * three routes differ in how they fetch the bytes and in the message that ends a failed load, but
 * all decode through ReadJpegPicture. The VLA route also keeps state between loads: once
 * inMemoryJpeg is cleared, later entries skip the first attempt.
 */
#include "graphics/jpeg_picture.h"

#include "archive/file_lookup.h"
#include "graphics/byte_span.h"
#include "graphics/image_slot.h"
#include "platform/jpeg_decoder.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

[[noreturn]] void FailFileRoute() { Fail("エラー", "JPEGがロード出来ません。OLEが使えません"); }

void DecodeStoredBytes(ImageSlot& slot, const std::optional<std::string_view>& bytes) {
  if (!bytes || !ReadJpegPicture(AsBytes(*bytes), slot.surface)) FailFileRoute();
}

}  // namespace

bool ReadJpegPicture(std::span<const uint8_t> bytes, Surface& surface) {
  ReleaseSurface(surface);
  // The surface can only be created once the decoder reports the size, so the callback makes it
  // and the rows go straight into its pixels.
  const bool decoded = platform::DecodeJpeg(bytes, [&surface](int width, int height) -> platform::JpegTarget {
    if (!CreateSurface(surface, width, height, 24)) return {};
    return {surface.pixels.data(), surface.stride};
  });
  // Decoding can fail after the callback made the surface, so a half-filled one is dropped.
  if (!decoded) ReleaseSurface(surface);
  return decoded;
}

void ReadJpegFile(ImageSlot& slot, std::string_view name) {
  const std::optional<platform::MappedFile> file = platform::MappedFile::Open(name);
  DecodeStoredBytes(slot, file ? std::optional<std::string_view>(file->Bytes()) : std::nullopt);
}

void ReadJpegVl2(ImageSlot& slot, const Vl2Entry& entry) {
  const std::optional<std::string> bytes = ReadVl2Entry(entry);
  if (!bytes || !ReadJpegPicture(AsBytes(*bytes), slot.surface)) Fail("エラー", "JPEGのロードに失敗しました。");
}

void ReadJpegArchive(EngineState& state, ImageSlot& slot, const VlaEntry& entry) {
  if (state.graphics.inMemoryJpeg) {
    // JPEG entries are stored, so the unpacked size counts bytes at the
    // entry's position whatever its compression type says.
    VlaEntry unpacked = entry;
    // Only the copy changes; the fallback below still needs the entry's own stored size.
    unpacked.storedSize = entry.unpackedSize;
    const std::optional<std::string> bytes = ReadVlaStoredBytes(unpacked);
    if (bytes && bytes->size() == entry.unpackedSize && ReadJpegPicture(AsBytes(*bytes), slot.surface)) return;
    state.graphics.inMemoryJpeg = false;
  }
  DecodeStoredBytes(slot, ReadVlaStoredBytes(entry));
}

}  // namespace velmora
