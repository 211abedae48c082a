#pragma once

#include <string_view>
#include <vector>

#include "graphics/image_slot.h"
#include "graphics/sprite_table.h"
#include "graphics/surface.h"
#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kMaxPicturePlugins = 50;

struct EngineState;

struct GraphicsState {
  int screenWidth = 640;
  int screenHeight = 480;
  Surface screen;   // the new picture: composition draws here
  Surface display;  // what the window shows
  Surface work;     // intermediate pictures of the transitions
  SpriteTable layers;
  // The text window's layer, drawn by the text subsystem within the bounds
  // when it shows a window; composition leaves its place empty until the
  // text subsystem sets it.
  void (*drawTextWindow)(EngineState& state, const PixelBounds& bounds) = nullptr;
  // Takes the text window off before a picture command changes the scene.
  void (*eraseTextWindow)(EngineState& state, bool standingPicture) = nullptr;
  // Draws the text of a `:s` picture tag into its slot, with the text
  // subsystem's glyphs; until that is set, such a slot stays empty.
  void (*loadTextSprite)(EngineState& state, ImageSlot& slot, std::string_view tag) = nullptr;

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

inline PixelBounds ScreenBounds(const GraphicsState& graphics) {
  return PixelBounds{0, 0, graphics.screenWidth - 1, graphics.screenHeight - 1};
}

// (Re)creates the screen-sized surfaces, a black background, and places the
// standing pictures for that screen.
void CreateScreenSurfaces(GraphicsState& graphics);

}  // namespace velmora
