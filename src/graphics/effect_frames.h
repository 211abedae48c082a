// The pictures of the transitions, frame by frame, without any timing:
// each function changes the surfaces for one step of its effect. The runner
// (run_effect.cpp) shows them and keeps the time.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/dirty_rect.h"

namespace velmora {

struct Surface;

// Copies the columns (vertical) or rows (horizontal) of `fresh` within r
// into `shown`, for the listed positions that fall inside r.
void CopyColumn(Surface& shown, const Surface& fresh, const PixelBounds& r, int32_t x);
void CopyRow(Surface& shown, const Surface& fresh, const PixelBounds& r, int32_t y);
void CopyRect(Surface& target, const Surface& source, const PixelBounds& r);

// Scrolls the whole picture by `step` pixels (positive: right or down) and
// fills the band it opens with the band of `fresh` that starts at `from`.
void ScrollColumns(Surface& shown, const Surface& fresh, int32_t step, int32_t from);
void ScrollRows(Surface& shown, const Surface& fresh, int32_t step, int32_t from);

// work = T[level][fresh] + T[255 − level][old] on the bytes of r whose offset
// in the row has the given parity.
void CrossfadeFrame(Surface& work, const Surface& fresh, const Surface& old, const PixelBounds& r, uint8_t level,
                    unsigned parity);

// Fills every block of `target` (tiled from the top-left corner, cut at the
// edges) with the colour of its top-left pixel in `source`.
void MosaicFrame(Surface& target, const Surface& source, int32_t block);

// The mask picture's first cell tiled over `work` from (0, 0); pictures
// with a colour table give their colours.
void TileMask(Surface& work, const Surface& mask, int32_t cellWidth);

// Pixels of r whose mask value (first byte in `mask`) is at most t get the
// new pixel in `shown`; their mask becomes 255.
void MaskWipeFrame(Surface& shown, const Surface& fresh, Surface& mask, const PixelBounds& r, int32_t threshold);

// The soft wipe at level u: q = u − mask; above 254 the pixel becomes new and
// is done, 1 … 254 a blend of new and old by q.
void MaskFadeFrame(Surface& shown, const Surface& fresh, const Surface& old, const Surface& mask,
                   std::vector<uint8_t>& done, const PixelBounds& r, int32_t level);

}  // namespace velmora
