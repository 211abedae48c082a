#include "graphics/png_picture.h"

#include "platform/png_decoder.h"

namespace velmora {
namespace {

void CopyOpaqueRow(const uint8_t* source, int width, uint8_t* target) {
  for (int x = 0; x < width; ++x, source += 3, target += 3) {
    target[0] = source[2];
    target[1] = source[1];
    target[2] = source[0];
  }
}

// The alpha layout: picture column x of cell c lands at c × surface cell
// width + x (colour) and half a surface cell further right (mask). Columns
// past the last whole cell have no place and are dropped.
struct AlphaLayout {
  int cellCount = 1;
  int pictureCell = 0;  // columns of one cell in the picture
  int surfaceCell = 0;  // columns of one cell in the surface

  void CopyRow(const uint8_t* sourceRow, bool hasAlpha, uint8_t* targetRow) const {
    const int channels = hasAlpha ? 4 : 3;
    for (int cell = 0; cell < cellCount; ++cell) {
      const uint8_t* source = sourceRow + static_cast<size_t>(cell * pictureCell * channels);
      uint8_t* colour = targetRow + static_cast<size_t>(cell * surfaceCell) * 3;
      uint8_t* mask = colour + static_cast<size_t>(pictureCell) * 3;
      for (int x = 0; x < pictureCell; ++x, source += channels, colour += 3, mask += 3) {
        colour[0] = source[2];
        colour[1] = source[1];
        colour[2] = source[0];
        const uint8_t transparency = hasAlpha ? static_cast<uint8_t>(255 - source[3]) : 0;
        mask[0] = mask[1] = mask[2] = transparency;
      }
    }
  }
};

}  // namespace

bool ReadPngPicture(std::span<const uint8_t> bytes, bool alphaLayout, int cellCount, Surface& surface) {
  ReleaseSurface(surface);
  platform::PngInfo info;
  AlphaLayout layout;
  const auto start = [&](const platform::PngInfo& picture) {
    info = picture;
    if (!CreateSurface(surface, alphaLayout ? 2 * picture.width : picture.width, picture.height, 24)) return false;
    // A picture narrower than its cell count holds one cell.
    layout.cellCount = cellCount >= 1 && cellCount <= picture.width ? cellCount : 1;
    layout.pictureCell = picture.width / layout.cellCount;
    layout.surfaceCell = surface.width / layout.cellCount;
    return true;
  };
  const auto takeRow = [&](int y, const uint8_t* row) {
    if (alphaLayout) {
      layout.CopyRow(row, info.hasAlpha, surface.Row(y));
    } else {
      CopyOpaqueRow(row, info.width, surface.Row(y));
    }
  };
  const platform::PngLimits limits{static_cast<uint32_t>(kMaxSurfaceSide), kMaxSurfaceBytes};
  if (platform::DecodePng(bytes, limits, alphaLayout, start, takeRow) == platform::PngResult::Ok) return true;
  ReleaseSurface(surface);
  return false;
}

}  // namespace velmora
