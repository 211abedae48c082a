// Text blends use the engine's one blend table (graphics/blend_table.h):
// scaling a channel by a coverage or its complement is one look-up.
#pragma once

#include "graphics/blend_table.h"

namespace velmora {

// The three channels of a pixel darkened by a coverage v: p × (255 − v) / 255.
inline void DarkenPixel(uint8_t* pixel, uint8_t v) {
  const BlendRow& keep = kBlendTable[255 - v];
  pixel[0] = keep[pixel[0]];
  pixel[1] = keep[pixel[1]];
  pixel[2] = keep[pixel[2]];
}

}  // namespace velmora
