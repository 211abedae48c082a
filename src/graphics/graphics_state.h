#pragma once

#include "graphics/surface.h"

namespace velmora {

struct GraphicsState {
  int screenWidth = 640;
  int screenHeight = 480;
  Surface display;  // what the window shows
};

// (Re)creates the screen-sized surfaces.
void CreateScreenSurfaces(GraphicsState& graphics);

}  // namespace velmora
