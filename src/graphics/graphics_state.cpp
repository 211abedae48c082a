/*
 * Builds everything that depends on the screen size: three equal surfaces, the 24-bit background
 * and the standing positions, with centres 160, 320 and 480 for width 640.
 */
#include "graphics/graphics_state.h"

namespace velmora {

void CreateScreenSurfaces(GraphicsState& graphics) {
  const int w = graphics.screenWidth;
  const int h = graphics.screenHeight;
  graphics.screen = MakeSurface(w, h);
  graphics.display = MakeSurface(w, h);
  graphics.work = MakeSurface(w, h);
  SpriteTable& layers = graphics.layers;
  ClearSlot(layers.background);
  CreateSlotSurface(layers.background, w, h, 24);
  layers.standingCentres = {w / 4, w / 2, 3 * w / 4};
  layers.baseLine = h;
  layers.dirty.Clear();
}

}  // namespace velmora
