/*
 * Draws one cell of a picture strip onto a 24-bit surface, and tells whether a given pixel of that
 * cell is see-through. DrawSlot first settles what holds for the whole cell (bit depth, clipping,
 * source column, key), then hands each row to the 24-bit or 8-bit routine, which chooses the blend
 * by transparency mode and alpha. IsTransparentAt uses the same cell-origin and key helpers, so
 * drawing and hit testing agree on the shown cell and its key; a change to those helpers affects
 * both.
 */
#include "graphics/draw_slot.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/blend_table.h"
#include "graphics/image_slot.h"
#include "graphics/pixel_access.h"

namespace velmora {
namespace {

constexpr uint8_t kOpaqueMaskLimit = 240;

bool Keyed(TransparencyMode mode) {
  return mode == TransparencyMode::LeftUp || mode == TransparencyMode::RightUp || mode == TransparencyMode::KeyColour;
}

// The inner maximum keeps the upper limit from falling below the lower one when the cell count is
// 0, which clamp does not allow.
int32_t ShownCell(const ImageSlot& slot) { return std::clamp(slot.currentCell, 0, std::max(0, slot.cellCount - 1)); }
// Cells lie side by side: on a 300-wide surface with 3 cells, cell 2 starts at column 200.
int32_t CellOrigin(const ImageSlot& slot) {
  return ShownCell(slot) * (slot.surface.width / std::max(1, slot.cellCount));
}

// The key of a 24-bit picture in a key mode, as blue, green, red.
Bgr KeyColour(const ImageSlot& slot) {
  const Surface& surface = slot.surface;
  switch (slot.transparencyMode) {
    case TransparencyMode::LeftUp:
      // The corner is that of the whole surface, not of the shown cell, so the key stays the same
      // while the cells advance.
      return PixelAt(surface, 0, 0);
    case TransparencyMode::RightUp:
      return PixelAt(surface, surface.width - 1, 0);
    default:
      // keyColour is stored red first and Bgr is filled blue first, hence the falling indexes.
      return {static_cast<uint8_t>(slot.keyColour[2]), static_cast<uint8_t>(slot.keyColour[1]),
              static_cast<uint8_t>(slot.keyColour[0])};
  }
}

// The key of an 8-bit picture: a colour-table index.
int KeyIndex(const ImageSlot& slot) {
  const Surface& surface = slot.surface;
  switch (slot.transparencyMode) {
    case TransparencyMode::LeftUp:
      return surface.Row(0)[0];
    case TransparencyMode::RightUp:
      return surface.Row(0)[surface.width - 1];
    default:
      return slot.keyIndex;
  }
}

void DrawRow24(const ImageSlot& slot, uint8_t* target, const uint8_t* source, int32_t pixels, const Bgr& key) {
  const size_t count = static_cast<size_t>(pixels);
  if (slot.transparencyMode == TransparencyMode::Alpha) {
    // The mask stands beside the colours, one cell width to the right on the same row, so both are
    // read in step.
    const uint8_t* mask = source + 3 * static_cast<size_t>(CellWidth(slot));
    if (slot.textSprite) {
      Blenders().maskedText(target, source, mask, count, slot.alpha);
    } else {
      Blenders().masked(target, source, mask, count, slot.alpha);
    }
  } else if (Keyed(slot.transparencyMode)) {
    const uint8_t keyBytes[3] = {key.blue, key.green, key.red};
    Blenders().keyed(target, source, count, keyBytes, slot.alpha);
  } else if (slot.alpha < 0) {
    std::memcpy(target, source, 3 * count);
  } else {
    // Counts bytes, where the masked and keyed blenders count pixels. A negative alpha has been
    // taken by the plain copy above.
    Blenders().blend(target, source, 3 * count, static_cast<uint8_t>(slot.alpha));
  }
}

// 8-bit pictures go through their colour table pixel by pixel; they are rare
// and small.
void DrawRow8(const ImageSlot& slot, uint8_t* target, const uint8_t* source, int32_t pixels, int keyIndex) {
  const BlendTable& t = kBlendTable;
  const bool keyed = Keyed(slot.transparencyMode);
  const uint8_t* table = slot.surface.ColourTable();
  for (int32_t i = 0; i < pixels; ++i, target += 3) {
    // Skipping leaves the target pixel as it was; the loop header still moves the target on by 3
    // bytes.
    if (keyed && source[i] == keyIndex) continue;
    const uint8_t* colour = table + kColourEntrySize * source[i];
    for (int c = 0; c < 3; ++c) {
      // The weights add up to 255: alpha 200 takes the picture at 200 and the target at 55. Alpha
      // indexes the table here, so it must not exceed 255.
      target[c] =
          slot.alpha < 0 ? colour[c] : static_cast<uint8_t>(t[colour[c]][slot.alpha] + t[target[c]][255 - slot.alpha]);
    }
  }
}

}  // namespace

void DrawSlot(const ImageSlot& slot, Surface& target, const PixelBounds& clip, int32_t x, int32_t y) {
  const Surface& surface = slot.surface;
  if (!slot.HasPicture() || target.BitCount() != 24) return;
  const int bits = surface.BitCount();
  if (bits != 24 && bits != 8) return;
  if (bits == 8 && slot.transparencyMode == TransparencyMode::Alpha) return;
  // The row routines write without checks, so the clip is limited once more to the target's own
  // size.
  const PixelBounds limit = ClipToScreen(clip, target.width, target.height);
  const int32_t width = CellWidth(slot);
  const int32_t left = std::max(limit.left, x);
  const int32_t right = std::min<int64_t>(limit.right, int64_t{x} + width - 1);
  const int32_t top = std::max(limit.top, y);
  const int32_t bottom = std::min<int64_t>(limit.bottom, int64_t{y} + surface.height - 1);
  if (left > right || top > bottom) return;
  // A cell cut off at the left starts later in its source: x = -5 with left = 0 skips the first 5
  // columns.
  const int32_t sourceX = CellOrigin(slot) + (left - x);
  const int32_t pixels = right - left + 1;
  const Bgr key = bits == 24 && Keyed(slot.transparencyMode) ? KeyColour(slot) : Bgr{};
  // Looked up once for all rows; -1 matches no source byte.
  const int keyIndex = bits == 8 && Keyed(slot.transparencyMode) ? KeyIndex(slot) : -1;
  // From the bottom row up, the order rows lie in memory: the prefetchers
  // follow an ascending walk far better.
  for (int32_t row = bottom; row >= top; --row) {
    uint8_t* to = target.Row(row) + 3 * static_cast<size_t>(left);
    const uint8_t* from = surface.Row(row - y);
    if (bits == 24) {
      DrawRow24(slot, to, from + 3 * static_cast<size_t>(sourceX), pixels, key);
    } else {
      DrawRow8(slot, to, from + sourceX, pixels, keyIndex);
    }
  }
}

bool IsTransparentAt(const ImageSlot& slot, int32_t x, int32_t y) {
  const Surface& surface = slot.surface;
  const int bits = surface.BitCount();
  if (!slot.HasPicture() || (bits != 8 && bits != 24)) return false;
  // A point outside the cell counts as not transparent.
  if (x < 0 || y < 0 || x >= CellWidth(slot) || y >= surface.height) return false;
  const int32_t column = CellOrigin(slot) + x;
  switch (slot.transparencyMode) {
    case TransparencyMode::Copy:
      return false;
    case TransparencyMode::Alpha:
      // One channel stands for the whole mask pixel; a value of 240 is still solid, 241 is
      // transparent.
      return PixelAt(surface, column + CellWidth(slot), y).blue > kOpaqueMaskLimit;
    default:
      if (bits == 8) return surface.Row(y)[column] == KeyIndex(slot);
      return PixelAt(surface, column, y) == KeyColour(slot);
  }
}

}  // namespace velmora
