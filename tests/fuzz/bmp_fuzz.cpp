// Fuzz target: arbitrary bytes as a BMP file. Decoding either refuses them
// or gives a surface whose fields agree with its memory; a decoded surface
// is written back as a BMP and read again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "graphics/bmp_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckSurface(const velmora::Surface& surface) {
  Check(surface.width > 0 && surface.height > 0);
  Check(surface.stride == velmora::SurfaceStride(surface.BitCount(), surface.width));
  Check(surface.pixels.size() == surface.imageBytes);
  Check(surface.imageBytes == static_cast<uint32_t>(surface.stride) * static_cast<uint32_t>(surface.height));
  Check(surface.bitmapInfo.size() == 40u + 4u * static_cast<size_t>(surface.colourTableEntries));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velmora::Surface surface;
  if (!velmora::DecodeBmp({data, size}, surface)) {
    Check(surface.Empty());
    return 0;
  }
  CheckSurface(surface);
  const velmora::ByteString file = velmora::EncodeBmp(surface);
  velmora::Surface again;
  const bool readBack = velmora::DecodeBmp({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, again);
  // Compressed pictures are written with compression 0 and zero pixels, so
  // every written file reads back with the same pixels.
  Check(readBack && again.pixels == surface.pixels && again.BitCount() == surface.BitCount());
  return 0;
}
