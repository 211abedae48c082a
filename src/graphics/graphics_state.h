#pragma once

#include <vector>

#include "graphics/surface.h"
#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kMaxPicturePlugins = 50;

struct GraphicsState {
  int screenWidth = 640;
  int screenHeight = 480;
  Surface display;  // what the window shows

  // Picture plug-ins registered by `spi`: "file|extension", lower-cased, in
  // registration order.
  std::vector<ByteString> picturePlugins;
  bool jpegMode = false;  // a missing .bmp is looked for as .jpg
  // JPEG entries of VLA archives are decoded from the unpacked bytes until
  // that fails once; after that always from the stored bytes.
  bool inMemoryJpeg = true;
  // Set by start-up while it loads the cursor pictures: a picture missing
  // everywhere then becomes a small black one instead of an error.
  bool loadingCursors = false;
};

// (Re)creates the screen-sized surfaces.
void CreateScreenSurfaces(GraphicsState& graphics);

}  // namespace velmora
