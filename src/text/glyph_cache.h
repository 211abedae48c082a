// Drawn cells by font and character. A cell drawn for the same face, size,
// weight, direction and style always gives the same coverage, so typing
// draws each glyph through the font engine once.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/glyph_font.h"

namespace velmora {

class GlyphCache {
 public:
  // The coverage of the cell showing the one or two characters of `cell`
  // (two bytes: a two-byte character, or two single-byte ones side by side):
  // font.width × font.height bytes, rows top-down. Valid until the next call.
  const uint8_t* Cell(const GlyphFont& font, std::string_view cell);

  // How many cells the font engine has drawn so far.
  uint64_t CellsDrawn() const { return cellsDrawn_; }
  void Clear() {
    cells_.clear();
    storedBytes_ = 0;
  }

 private:
  struct Key {
    const platform::FontFace* face;
    uint64_t packed;  // size, weight, direction, style and the two bytes
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const {
      return std::hash<const void*>{}(key.face) ^ (key.packed * 0x9E3779B97F4A7C15ull);
    }
  };
  // Far more than the characters of any game at a few sizes; past it the
  // cache starts again rather than grow without end.
  static constexpr size_t kMaxStoredBytes = size_t{48} << 20;

  void Draw(const GlyphFont& font, std::string_view cell, std::vector<uint8_t>& coverage);

  std::unordered_map<Key, std::vector<uint8_t>, KeyHash> cells_;
  size_t storedBytes_ = 0;
  uint64_t cellsDrawn_ = 0;
  // The glyph surface: 8-bit, only ever enlarged.
  std::vector<uint8_t> canvas_;
};

}  // namespace velmora
