#include "graphics/surface.h"

namespace velmora {

Surface MakeSurface(int width, int height) {
  Surface surface;
  surface.width = width;
  surface.height = height;
  surface.stride = SurfaceStride(24, width);
  surface.pixels.assign(static_cast<size_t>(surface.stride) * static_cast<size_t>(height), 0);
  return surface;
}

}  // namespace velmora
