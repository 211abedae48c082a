#include "graphics/graphics_state.h"

namespace velmora {

void CreateScreenSurfaces(GraphicsState& graphics) {
  graphics.display = MakeSurface(graphics.screenWidth, graphics.screenHeight);
}

}  // namespace velmora
