/*
 * Computes single steps of screen transitions on 24-bit surfaces in memory: strip copies,
 * scrolling, crossfades, mosaics and mask effects. Timing and the sequence of steps belong to the
 * caller. Nothing is remembered here between calls, so progress is kept in what the caller passes
 * in: the shown surface, the mask that a wipe uses up, or the array of finished pixels in a mask
 * fade. Bounds are inclusive and must lie inside every surface involved.
 */
#include "graphics/effect_frames.h"

#include <algorithm>
#include <cstring>

#include "graphics/blend_rows.h"
#include "graphics/blend_table.h"
#include "graphics/pixel_access.h"
#include "graphics/surface.h"

namespace velmora {
namespace {

uint8_t* PixelPtr(Surface& surface, int32_t x, int32_t y) { return surface.Row(y) + 3 * static_cast<size_t>(x); }
const uint8_t* PixelPtr(const Surface& surface, int32_t x, int32_t y) {
  return surface.Row(y) + 3 * static_cast<size_t>(x);
}

}  // namespace

void CopyColumn(Surface& shown, const Surface& fresh, const PixelBounds& r, int32_t x) {
  // Columns outside r are ignored, so a caller may count past its edges.
  if (x < r.left || x > r.right) return;
  for (int32_t y = r.top; y <= r.bottom; ++y) std::memcpy(PixelPtr(shown, x, y), PixelPtr(fresh, x, y), 3);
}

void CopyRow(Surface& shown, const Surface& fresh, const PixelBounds& r, int32_t y) {
  if (y < r.top || y > r.bottom) return;
  std::memcpy(PixelPtr(shown, r.left, y), PixelPtr(fresh, r.left, y), 3 * static_cast<size_t>(r.Width()));
}

void CopyRect(Surface& target, const Surface& source, const PixelBounds& r) {
  for (int32_t y = r.bottom; y >= r.top; --y) CopyRow(target, source, r, y);
}

// Moves the shown picture right for a positive step, left otherwise, and fills the freed band from
// the fresh picture, beginning at its column `from`. At width 640 and step 16, 624 columns move
// and columns 0 to 15 are filled.
void ScrollColumns(Surface& shown, const Surface& fresh, int32_t step, int32_t from) {
  const int32_t width = shown.width;
  // A step beyond the width is cut to it; nothing of the old picture is then kept.
  const int32_t band = std::min(std::abs(step), width);
  const size_t kept = 3 * static_cast<size_t>(width - band);
  for (int32_t y = 0; y < shown.height; ++y) {
    uint8_t* row = shown.Row(y);
    const uint8_t* source = PixelPtr(fresh, from, y);
    if (step > 0) {
      // The ranges overlap within one row, hence memmove. The band is filled afterwards, since
      // filling it first would destroy pixels that still have to move.
      std::memmove(row + 3 * static_cast<size_t>(band), row, kept);
      std::memcpy(row, source, 3 * static_cast<size_t>(band));
    } else {
      std::memmove(row, row + 3 * static_cast<size_t>(band), kept);
      std::memcpy(row + kept, source, 3 * static_cast<size_t>(band));
    }
  }
}

void ScrollRows(Surface& shown, const Surface& fresh, int32_t step, int32_t from) {
  const int32_t height = shown.height;
  const int32_t band = std::min(std::abs(step), height);
  const size_t rowBytes = 3 * static_cast<size_t>(shown.width);
  if (step > 0) {
    // Moving down goes from the bottom row up, so that each row is read before it is overwritten;
    // the other way round, the first band would repeat down the screen.
    for (int32_t y = height - 1; y >= band; --y) std::memcpy(shown.Row(y), shown.Row(y - band), rowBytes);
    for (int32_t y = 0; y < band; ++y) std::memcpy(shown.Row(y), fresh.Row(from + y), rowBytes);
  } else {
    // Moving up needs the opposite order, top row first, for the same reason.
    for (int32_t y = 0; y + band < height; ++y) std::memcpy(shown.Row(y), shown.Row(y + band), rowBytes);
    for (int32_t y = 0; y < band; ++y) std::memcpy(shown.Row(height - band + y), fresh.Row(from + y), rowBytes);
  }
}

void CrossfadeFrame(Surface& work, const Surface& fresh, const Surface& old, const PixelBounds& r, uint8_t level,
                    unsigned parity) {
  const size_t bytes = 3 * static_cast<size_t>(r.Width());
  for (int32_t y = r.bottom; y >= r.top; --y) {
    Blenders().crossfade(PixelPtr(work, r.left, y), PixelPtr(fresh, r.left, y), PixelPtr(old, r.left, y), bytes, level,
                         parity);
  }
}

// Each block takes the colour of its top-left source pixel. `block` must be above 0 or the loops
// would not advance; at width 100 and block 32 the last block is cut to columns 96 to 99.
void MosaicFrame(Surface& target, const Surface& source, int32_t block) {
  for (int32_t top = 0; top < target.height; top += block) {
    const int32_t bottom = std::min(target.height, top + block);
    for (int32_t left = 0; left < target.width; left += block) {
      const int32_t right = std::min(target.width, left + block);
      uint8_t colour[3];
      std::memcpy(colour, PixelPtr(source, left, top), 3);
      for (int32_t y = top; y < bottom; ++y) {
        uint8_t* at = PixelPtr(target, left, y);
        for (int32_t x = left; x < right; ++x, at += 3) std::memcpy(at, colour, 3);
      }
    }
  }
}

// Repeats the mask's first cell over the work surface: with a cell width of 100, column 250 reads
// mask column 50.
void TileMask(Surface& work, const Surface& mask, int32_t cellWidth) {
  // Both values are divisors in the remainders below.
  if (cellWidth <= 0 || mask.height <= 0) return;
  for (int32_t y = work.height - 1; y >= 0; --y) {
    uint8_t* row = work.Row(y);
    for (int32_t x = 0; x < work.width; ++x)
      StorePixel(row + 3 * static_cast<size_t>(x), PixelAt(mask, x % cellWidth, y % mask.height));
  }
}

// Uses the mask up as it goes, so another wipe needs a freshly filled one.
void MaskWipeFrame(Surface& shown, const Surface& fresh, Surface& mask, const PixelBounds& r, int32_t threshold) {
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    uint8_t* m = PixelPtr(mask, r.left, y);
    uint8_t* to = PixelPtr(shown, r.left, y);
    const uint8_t* from = PixelPtr(fresh, r.left, y);
    for (int32_t x = r.left; x <= r.right; ++x, m += 3, to += 3, from += 3) {
      // At threshold 100, pixels with mask values 0 to 100 turn now. They are then marked 255, so
      // later steps pass over them while the threshold stays below 255.
      if (*m > threshold) continue;
      std::memcpy(to, from, 3);
      *m = 255;
    }
  }
}

// `done` needs one entry for each pixel of the shown surface, not just of r, and must be all zero
// before the first step.
void MaskFadeFrame(Surface& shown, const Surface& fresh, const Surface& old, const Surface& mask,
                   std::vector<uint8_t>& done, const PixelBounds& r, int32_t level) {
  const BlendTable& t = kBlendTable;
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    const uint8_t* m = PixelPtr(mask, r.left, y);
    uint8_t* to = PixelPtr(shown, r.left, y);
    const uint8_t* from = PixelPtr(fresh, r.left, y);
    const uint8_t* before = PixelPtr(old, r.left, y);
    uint8_t* finished = done.data() + static_cast<size_t>(y) * static_cast<size_t>(shown.width) + r.left;
    for (int32_t x = r.left; x <= r.right; ++x, m += 3, to += 3, from += 3, before += 3, ++finished) {
      if (*finished) continue;
      // A pixel starts to change when the level passes its mask value and is finished 255 levels
      // later: mask 100 at level 150 mixes 50 parts fresh with 205 old, and at 355 it is copied. A
      // mask value of 255 therefore needs level 510.
      const int32_t q = level - *m;
      if (q > 254) {
        std::memcpy(to, from, 3);
        *finished = 1;
      } else if (q > 0) {
        // Mixed from the old picture rather than the shown one, so rounding does not build up and
        // steps may be left out.
        for (int c = 0; c < 3; ++c) to[c] = static_cast<uint8_t>(t[q][from[c]] + t[255 - q][before[c]]);
      }
    }
  }
}

}  // namespace velmora
