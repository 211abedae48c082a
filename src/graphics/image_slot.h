// The holder of one picture: sprites, standing pictures, the background,
// cursors, buttons and the text window's pictures all keep theirs in a slot.
// The slot holds a picture exactly when its surface is not empty (the surface
// doubles as the drawing target, so there is no separate drawing context).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "graphics/graphics_settings.h"
#include "graphics/surface.h"
#include "startup/byte_string.h"

namespace velmora {

constexpr int32_t kNoCellAnimation = std::numeric_limits<int32_t>::max();
constexpr int32_t kPerCellDelays = -1;

// How the cells of a picture follow each other. A tag may write any number;
// one outside these animates like Still once it passes the last cell.
enum class LoopMode : int32_t {
  Repeat = 0,  // from the first cell again
  StopAtLast = 1,
  BackAndForth = 2,  // 0, 1, 2, 1, 0, 1 …
  Still = 3,         // no animation
};

struct ImageSlot {
  ByteString source;  // the whole string the slot was loaded from; empty: no picture
  uint32_t animationStart = 0;
  int32_t animationDirection = 1;
  std::array<int32_t, 3> keyColour{};  // red, green, blue
  int32_t keyIndex = 0;
  Surface surface;
  bool textSprite = false;
  // Alpha: each cell holds its colour image on the left, its mask on the right.
  TransparencyMode transparencyMode = TransparencyMode::Copy;
  int32_t alpha = -1;  // 0-255, or -1 when not set
  int32_t currentCell = 0;
  int32_t cellCount = 1;
  int32_t cellDelay = 0;  // ms; kPerCellDelays: see cellDelays; kNoCellAnimation: none
  std::vector<int32_t> cellDelays;
  LoopMode loopMode = LoopMode::Repeat;

  bool HasPicture() const { return !surface.Empty(); }
};

// The width of one cell of the slot's picture: the surface width over the
// cell count, halved in alpha layout (colour and mask side by side).
inline int32_t CellWidth(const ImageSlot& slot) {
  const int32_t width = slot.surface.width / std::max(1, slot.cellCount);
  return slot.transparencyMode == TransparencyMode::Alpha ? width / 2 : width;
}

// Frees the picture and forgets the source; the text-sprite flag goes off.
void ReleaseSlot(ImageSlot& slot);
// ReleaseSlot, and every picture field back to its cleared value.
void ClearSlot(ImageSlot& slot);
// Replaces the slot's picture with a zero-filled surface of that size; the
// source and the tag fields stay, as the loaders set them before decoding.
// False (no picture) when the size is outside the surface bounds.
bool CreateSlotSurface(ImageSlot& slot, int width, int height, int bitCount);

}  // namespace velmora
