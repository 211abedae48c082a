// Settings of pictures and screen composition that the define block
// configures: the default transparency, the layer order switches and the
// background's placement.
#pragma once

#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

// Transparency modes a picture tag can select.
enum class TransparencyMode : int8_t { LeftUp = 0, Alpha = 1, KeyColour = 2, Copy = 3, RightUp = 4 };

// Where the background is drawn when it is not the whole screen; x = -1: none.
struct BackgroundPlacement {
  int32_t x = -1;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct GraphicsSettings {
  TransparencyMode defaultTransparency = TransparencyMode::LeftUp;  // for tags that name none
  int32_t humanz = 499;      // sprites above it are drawn behind the standing pictures
  bool windowBack = false;   // the text window goes behind sprites 0 … humanz
  bool noteraseman = false;  // standing pictures stay while all sprites are hidden
  BackgroundPlacement backgroundPlacement;
  ByteString backgroundName;  // "#rrggbb" for a colour, else the picture's name
  // Names given to createdummy, whose pictures are written once the engine
  // can draw text into pictures.
  std::vector<ByteString> dummyPictures;
};

}  // namespace velmora
