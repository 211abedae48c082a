#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora::platform {
namespace {

bool Empty(Extent extent) { return extent.width <= 0 || extent.height <= 0; }

// a × b / c rounded to the nearest whole number, for non-negative values.
int ScaleRounded(int64_t a, int64_t b, int64_t c) { return static_cast<int>((2 * a * b + c) / (2 * c)); }

// One axis of the pointer mapping: the centre of window unit `v`, in drawable
// pixels, then in picture pixels. Clamped so far-away points stay representable.
int MapAxis(int v, int windowSize, int drawableSize, int offset, int size, int pictureSize) {
  const double pixel = (v + 0.5) * drawableSize / windowSize;
  const double mapped = std::floor((pixel - offset) * pictureSize / size);
  return static_cast<int>(std::clamp(mapped, -1e9, 1e9));
}

// One axis of the way back: the centre of picture pixel `v`, in drawable
// pixels, then in window units.
int UnmapAxis(int v, int windowSize, int drawableSize, int offset, int size, int pictureSize) {
  const double pixel = offset + (v + 0.5) * size / pictureSize;
  return static_cast<int>(std::clamp(std::floor(pixel * windowSize / drawableSize), -1e9, 1e9));
}

}  // namespace

PixelRect FitPicture(Extent picture, Extent area, bool integerScale) {
  if (Empty(picture) || Empty(area)) return {};
  const int wholeScale = std::min(area.width / picture.width, area.height / picture.height);
  int width = 0;
  int height = 0;
  if (integerScale && wholeScale >= 1) {
    width = picture.width * wholeScale;
    height = picture.height * wholeScale;
  } else if (int64_t{area.width} * picture.height <= int64_t{area.height} * picture.width) {
    width = area.width;  // the width limits: bars above and below
    height = ScaleRounded(picture.height, area.width, picture.width);
  } else {
    height = area.height;  // the height limits: bars left and right
    width = ScaleRounded(picture.width, area.height, picture.height);
  }
  return PixelRect{(area.width - width) / 2, (area.height - height) / 2, width, height};
}

PixelPoint WindowToPicture(int x, int y, Extent window, Extent drawable, Extent picture, bool integerScale) {
  const PixelRect rect = FitPicture(picture, drawable, integerScale);
  if (Empty(window) || rect.width == 0 || rect.height == 0) return {-1, -1};
  return {MapAxis(x, window.width, drawable.width, rect.x, rect.width, picture.width),
          MapAxis(y, window.height, drawable.height, rect.y, rect.height, picture.height)};
}

PixelPoint PictureToWindow(int x, int y, Extent window, Extent drawable, Extent picture, bool integerScale) {
  const PixelRect rect = FitPicture(picture, drawable, integerScale);
  if (Empty(drawable) || rect.width == 0 || rect.height == 0) return {0, 0};
  return {UnmapAxis(x, window.width, drawable.width, rect.x, rect.width, picture.width),
          UnmapAxis(y, window.height, drawable.height, rect.y, rect.height, picture.height)};
}

}  // namespace velmora::platform
