/*
 * Hands out coverage for a font and up to two characters, drawing on a miss and answering later
 * requests from a map. Cell builds the key and makes room; Draw fills the new entry, either
 * directly at cell size or through the reused enlarged canvas and ReduceSupersampled.
 */
#include "text/glyph_cache.h"

#include <algorithm>

#include "text/glyph_reduction.h"

namespace velmora {

const uint8_t* GlyphCache::Cell(const GlyphFont& font, std::string_view cell) {
  const auto byte = [&](size_t i) -> uint64_t { return i < cell.size() ? static_cast<unsigned char>(cell[i]) : 0; };
  // Whatever changes the drawing must be in the key, in bits of its own, or two fonts would share
  // a cell: characters in bits 0–15, style from 16, vertical 18, bold 19, height 24–39, width
  // 40–55. A missing second byte counts as 0.
  const uint64_t packed = (uint64_t(static_cast<uint16_t>(font.width)) << 40) |
                          (uint64_t(static_cast<uint16_t>(font.height)) << 24) | (uint64_t{font.bold} << 19) |
                          (uint64_t{font.vertical} << 18) | (uint64_t(font.style) << 16) | (byte(0) << 8) | byte(1);
  const Key key{font.face, packed};
  if (const auto found = cells_.find(key); found != cells_.end()) return found->second.data();
  const size_t bytes = static_cast<size_t>(std::max(font.width, 0)) * static_cast<size_t>(std::max(font.height, 0));
  // Must come before the insertion below, since clearing later would destroy the entry being
  // filled. 48 cells of 1024 × 1024 reach the limit exactly; one more starts the cache over.
  if (storedBytes_ + bytes > kMaxStoredBytes) Clear();
  std::vector<uint8_t>& coverage = cells_[key];
  Draw(font, cell.substr(0, 2), coverage);
  storedBytes_ += coverage.size();
  return coverage.data();
}

void GlyphCache::Draw(const GlyphFont& font, std::string_view cell, std::vector<uint8_t>& coverage) {
  const int w = std::max(font.width, 0);
  const int h = std::max(font.height, 0);
  coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  // A zero-sized cell stays cached as an empty vector whose data() may be null; the blend loops
  // never read it.
  if (w == 0 || h == 0) return;
  ++cellsDrawn_;
  if (font.style == GlyphStyle::Plain) {
    platform::GlyphCanvas canvas{coverage.data(), w, h, w};
    // The em is the cell: width w / 2 per single-byte half.
    const platform::FontDrawing drawing{font.vertical ? 2 * (h / 2) : 2 * (w / 2), font.vertical ? w : h, font.bold,
                                        font.vertical, false};
    platform::DrawFontText(*font.face, drawing, cell, canvas, font.vertical ? w : 0, 0);
    return;
  }
  // Three times the size: height 3h and width 3w / 2 per half, or across and
  // along swapped in vertical writing.
  const int bigWidth = 3 * w;
  const int bigHeight = 3 * h;
  const size_t bigBytes = static_cast<size_t>(bigWidth) * static_cast<size_t>(bigHeight);
  if (canvas_.size() < bigBytes) canvas_.resize(bigBytes);
  // The canvas still holds the previous glyph, perhaps with another row length, so the part about
  // to be used is zeroed.
  std::fill_n(canvas_.begin(), bigBytes, uint8_t{0});
  platform::GlyphCanvas canvas{canvas_.data(), bigWidth, bigHeight, bigWidth};
  const platform::FontDrawing drawing = font.vertical
                                            ? platform::FontDrawing{2 * (3 * h / 2), 3 * w, font.bold, true, true}
                                            : platform::FontDrawing{2 * (3 * w / 2), 3 * h, font.bold, false, true};
  const int x = font.vertical ? bigWidth : 0;
  platform::DrawFontText(*font.face, drawing, cell, canvas, x, 0);
  // Bold is drawn a second time one glyph-surface pixel to the right.
  if (font.bold) platform::DrawFontText(*font.face, drawing, cell, canvas, x + 1, 0);
  ReduceSupersampled(canvas_.data(), bigWidth, w, h, coverage.data());
}

}  // namespace velmora
