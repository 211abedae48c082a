/*
 * Creates, checks and releases bitmap surfaces, keeping the size fields, the headers and the
 * buffers in step. CreateSurface empties the surface first and fills it only after depth and size
 * have passed.
 */
#include "graphics/surface.h"

#include "graphics/bmp_layout.h"

namespace velmora {

bool SurfaceSizeAllowed(int64_t width, int64_t height, int bitCount) {
  if (width <= 0 || height <= 0 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) return false;
  // Worked out in 64 bits before the limit is applied: 10000 by 10000 at 24 bits has allowed
  // sides, but 30000 * 10000 bytes exceed 256 MiB.
  const uint64_t stride = (static_cast<uint64_t>(bitCount) * static_cast<uint64_t>(width) + 31) / 32 * 4;
  return stride * static_cast<uint64_t>(height) <= kMaxSurfaceBytes;
}

bool CreateSurface(Surface& surface, int width, int height, int bitCount) {
  ReleaseSurface(surface);
  const bool knownDepth =
      bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
  if (!knownDepth || !SurfaceSizeAllowed(width, height, bitCount)) return false;

  surface.width = width;
  surface.height = height;
  // The int and 32-bit sums from here on cannot overflow, because the size check has passed.
  surface.stride = SurfaceStride(bitCount, width);
  surface.imageBytes = static_cast<uint32_t>(surface.stride) * static_cast<uint32_t>(height);
  surface.colourTableEntries = ColourTableSize(bitCount);

  BmpInfoHeader& info = surface.infoHeader;
  info = BmpInfoHeader{};
  info.size = kBmpInfoHeaderSize;
  info.width = width;
  info.height = height;
  info.planes = 1;
  info.bitCount = static_cast<uint16_t>(bitCount);
  info.imageSize = surface.imageBytes;
  // Must be sized before SyncBitmapInfo writes the header into its first 40 bytes.
  surface.bitmapInfo.assign(kBmpInfoHeaderSize + kColourEntrySize * static_cast<size_t>(surface.colourTableEntries), 0);
  SyncBitmapInfo(surface);
  surface.pixels.assign(surface.imageBytes, 0);
  return true;
}

void SyncBitmapInfo(Surface& surface) { StoreInfoHeader(surface.bitmapInfo.data(), surface.infoHeader); }

void ReleaseSurface(Surface& surface) { surface = Surface{}; }

Surface MakeSurface(int width, int height) {
  Surface surface;
  // The result is not passed on: a refused size gives back an empty surface, which callers can
  // test with Empty.
  CreateSurface(surface, width, height, 24);
  return surface;
}

}  // namespace velmora
