#include "text/text_sprite.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/shared_library.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/blend_table.h"

namespace velmora {
namespace {

constexpr size_t kMaxSpriteColours = 11;
constexpr int32_t kNoAnimationDelay = 16777215;

// The font library's entry point: it fills width × height pixels of four
// bytes (opacity, red, green, blue). Its first argument is the cell's
// characters as a NUL-terminated string.
using FontFunction = void (*)(const char* cell, uint8_t* buffer, int32_t width, int32_t height, int32_t red,
                              int32_t green, int32_t blue, const char* face);

// The Font function of the `dllfont` library, loaded on first use; null
// when none is named or it cannot be loaded, and the glyphs draw instead.
FontFunction LibraryFont(EngineState& state) {
  TextWindow& window = state.textWindow;
  const ByteString& name = state.textSettings.fontLibrary;
  if (name.empty()) return nullptr;
  if (window.fontFunctionLibrary != name) {
    window.fontFunctionLibrary = name;
    const platform::SharedLibrary* library = platform::OpenSharedLibrary(name);
    window.fontFunction = library != nullptr ? library->FindSymbol("Font") : nullptr;
  }
  return reinterpret_cast<FontFunction>(window.fontFunction);
}

// One w × h picture being drawn into: 3 bytes a pixel, rows top-down.
struct Picture {
  int width;
  int height;
  std::vector<uint8_t> bytes;

  Picture(int w, int h, int32_t rgb) : width(w), height(h), bytes(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {
    for (size_t i = 0; i < bytes.size(); i += 3) {
      bytes[i] = static_cast<uint8_t>(rgb & 0xFF);
      bytes[i + 1] = static_cast<uint8_t>(rgb >> 8 & 0xFF);
      bytes[i + 2] = static_cast<uint8_t>(rgb >> 16 & 0xFF);
    }
  }
  uint8_t* At(int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height ? nullptr : &bytes[(static_cast<size_t>(y) * width + x) * 3];
  }
};

enum class SpriteStyle { Antialiased, Plain, Outlined, Library };

struct SpriteDrawing {
  EngineState& state;
  const TextPictureLayout& layout;
  SpriteStyle style;
  GlyphFont font;
  int shadowDx;
  int shadowDy;
};

// The coverage of one cell over an area two pixels larger than the cell on
// the right and below: the ink that makes the mask, and the part of it drawn
// in the colour (the rest, an outline, is black).
struct CellInk {
  int width;
  int height;
  std::vector<uint8_t> ink;
  std::vector<uint8_t> coloured;
};

CellInk InkOf(SpriteDrawing& drawing, std::string_view cell) {
  const int w = drawing.font.width;
  const int h = drawing.font.height;
  CellInk result{w + 2, h + 2, std::vector<uint8_t>(static_cast<size_t>((w + 2) * (h + 2))), {}};
  const uint8_t* coverage = drawing.state.textWindow.glyphs.Cell(drawing.font, cell);
  const auto put = [&](std::vector<uint8_t>& into, int dx, int dy) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        uint8_t& v = into[static_cast<size_t>((j + dy) * (w + 2) + i + dx)];
        v = std::max(v, coverage[j * w + i]);
      }
    }
  };
  result.coloured = result.ink;
  if (drawing.style == SpriteStyle::Outlined) {
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) put(result.ink, dx, dy);
    put(result.coloured, 1, 1);
    put(result.ink, 1, 1);
  } else {
    put(result.ink, 0, 0);
    put(result.coloured, 0, 0);
  }
  return result;
}

// Mask: each byte at most 255 − v, and the same at the shadow offset.
// Colour: the shadow offset of inked pixels turns black, then inked pixels
// holding a zero byte take the colour scaled by their coverage.
void DrawGlyphCell(SpriteDrawing& drawing, Picture& picture, Picture* mask, int32_t rgb, std::string_view cell, int x,
                   int y) {
  const CellInk ink = InkOf(drawing, cell);
  const bool shadow = drawing.layout.shadow && drawing.style != SpriteStyle::Outlined;
  const uint8_t colour[3] = {static_cast<uint8_t>(rgb & 0xFF), static_cast<uint8_t>(rgb >> 8 & 0xFF),
                             static_cast<uint8_t>(rgb >> 16 & 0xFF)};
  for (int j = 0; j < ink.height; ++j) {
    for (int i = 0; i < ink.width; ++i) {
      const uint8_t v = ink.ink[static_cast<size_t>(j * ink.width + i)];
      if (v == 0) continue;
      if (mask != nullptr) {
        for (uint8_t* p : {mask->At(x + i, y + j),
                           shadow ? mask->At(x + i + drawing.shadowDx, y + j + drawing.shadowDy) : nullptr}) {
          if (p != nullptr) std::fill_n(p, 3, std::min<uint8_t>(p[0], static_cast<uint8_t>(255 - v)));
        }
      } else if (uint8_t* p = shadow ? picture.At(x + i + drawing.shadowDx, y + j + drawing.shadowDy) : nullptr) {
        std::fill_n(p, 3, uint8_t{0});
      }
    }
  }
  if (mask != nullptr) return;
  for (int j = 0; j < ink.height; ++j) {
    for (int i = 0; i < ink.width; ++i) {
      const size_t k = static_cast<size_t>(j * ink.width + i);
      uint8_t* p = picture.At(x + i, y + j);
      if (p == nullptr || ink.ink[k] == 0) continue;
      if (ink.coloured[k] == 0) {
        std::fill_n(p, 3, uint8_t{0});  // the outline
      } else if (p[0] == 0 || p[1] == 0 || p[2] == 0) {
        for (int c = 0; c < 3; ++c) p[c] = kBlendTable[colour[c]][ink.coloured[k]];
      }
    }
  }
}

// The font library draws the cell itself: its colours go into the picture
// and its opacity into the mask.
void DrawLibraryCell(SpriteDrawing& drawing, FontFunction font, Picture& picture, Picture* mask, int32_t rgb,
                     std::string_view cell, int x, int y) {
  const int w = drawing.font.width;
  const int h = drawing.font.height;
  std::vector<uint8_t> buffer(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  const std::string characters(cell);
  font(characters.c_str(), buffer.data(), w, h, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF,
       drawing.layout.face.c_str());
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const uint8_t* source = &buffer[(static_cast<size_t>(j) * w + i) * 4];
      if (mask != nullptr) {
        if (uint8_t* p = mask->At(x + i, y + j)) std::fill_n(p, 3, std::min<uint8_t>(p[0], 255 - source[0]));
      } else if (uint8_t* p = picture.At(x + i, y + j); p != nullptr && source[0] != 0) {
        p[0] = source[3];
        p[1] = source[2];
        p[2] = source[1];
      }
    }
  }
}

// Lays the text out and draws every cell: into the mask when `mask` is set,
// else into the colour picture.
void DrawText(SpriteDrawing& drawing, Picture& picture, Picture* mask, int32_t rgb, std::string_view text) {
  const TextPictureLayout& layout = drawing.layout;
  const FontFunction library = drawing.style == SpriteStyle::Library ? LibraryFont(drawing.state) : nullptr;
  // In vertical writing the lines are the columns, from the right.
  const int cellsPerLine = layout.vertical ? layout.linesPerPage : layout.charactersPerLine;
  const int lines = layout.vertical ? layout.charactersPerLine : layout.linesPerPage;
  int column = 0;
  int line = 0;
  for (size_t i = 0; i < text.size() && line < lines;) {
    if (text[i] == '\n' || text[i] == '\\') {
      ++line;
      column = 0;
      ++i;
      continue;
    }
    if (column >= cellsPerLine) {
      ++line;
      column = 0;
      continue;
    }
    const int x = layout.vertical ? layout.pitchX * (layout.charactersPerLine - 1 - line) : column * layout.pitchX;
    const int y = layout.vertical ? column * layout.pitchY : line * layout.pitchY;
    const std::string_view cell = text.substr(i, 2);
    if (library != nullptr) {
      DrawLibraryCell(drawing, library, picture, mask, rgb, cell, x, y);
    } else {
      DrawGlyphCell(drawing, picture, mask, rgb, cell, x, y);
    }
    ++column;
    i += 2;
  }
}

SpriteStyle StyleOf(EngineState& state) {
  if (LibraryFont(state) != nullptr) return SpriteStyle::Library;
  switch (state.textWindow.stringStyle) {
    case StringStyle::Plain:
      return SpriteStyle::Plain;
    case StringStyle::Outlined:
      return SpriteStyle::Outlined;
    case StringStyle::Antialiased:
      break;
  }
  return SpriteStyle::Antialiased;
}

// Copies a w × h picture into the surface with its left edge at x.
void CopyInto(Surface& surface, const Picture& picture, int x) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(&picture.bytes[static_cast<size_t>(y) * picture.width * 3], static_cast<size_t>(picture.width) * 3,
                surface.Row(y) + 3 * x);
  }
}

}  // namespace

std::pair<int, int> TextPictureSize(const EngineState& state, const TextPictureLayout& layout) {
  const TextWindow& window = state.textWindow;
  int w = layout.charactersPerLine * layout.pitchX + std::max(0, layout.fontWidth - layout.pitchX);
  int h = layout.linesPerPage * layout.pitchY + std::max(0, layout.fontHeight - layout.pitchY);
  if (layout.shadow) {
    if (window.shadowDistanceSet) {
      w += std::abs(window.shadowDx);
      h += std::abs(window.shadowDy);
    } else {
      w += 1;
    }
  }
  return {w + 2, h + 2};
}

void BuildTextSprite(EngineState& state, ImageSlot& slot, const TextPictureLayout& layout, std::string_view text,
                     std::span<const int32_t> colours) {
  const auto [w, h] = TextPictureSize(state, layout);
  const int cells = static_cast<int>(colours.size());
  slot.textSprite = true;
  slot.transparencyMode = TransparencyMode::Alpha;
  slot.cellCount = std::max(cells, 1);
  slot.currentCell = 0;
  slot.cellDelay = kNoAnimationDelay;
  slot.loopMode = LoopMode::Still;
  if (cells == 0 || w <= 0 || h <= 0 || !CreateSlotSurface(slot, 2 * w * cells, h, 24)) return;
  const ShadowPlacement shadow = WindowShadow(state.textWindow, layout.shadow);
  const SpriteStyle style = StyleOf(state);
  const GlyphStyle glyphStyle = style == SpriteStyle::Antialiased ? GlyphStyle::Supersampled : GlyphStyle::Plain;
  SpriteDrawing drawing{
      state,
      layout,
      style,
      MakeGlyphFont(layout.face, layout.fontWidth, layout.fontHeight, layout.bold, layout.vertical, glyphStyle),
      shadow.dx,
      shadow.dy};
  Picture mask(w, h, 0xFFFFFF);
  DrawText(drawing, mask, &mask, 0, text);
  for (int k = 0; k < cells; ++k) {
    // Text sprites are added onto the scene through their mask, so the
    // picture holds the colour already weighted by the ink: black elsewhere.
    Picture picture(w, h, 0x000000);
    DrawText(drawing, picture, nullptr, colours[static_cast<size_t>(k)], text);
    CopyInto(slot.surface, picture, 2 * w * k);
    CopyInto(slot.surface, mask, 2 * w * k + w);
  }
}

namespace {

// Decimal digits at `at`, which is advanced past them.
int ReadTagNumber(std::string_view tag, size_t& at) {
  int value = 0;
  while (at < tag.size() && tag[at] >= '0' && tag[at] <= '9' && value < 100000) value = value * 10 + (tag[at++] - '0');
  while (at < tag.size() && tag[at] >= '0' && tag[at] <= '9') ++at;
  return value;
}

}  // namespace

void LoadTextSpriteTag(EngineState& state, ImageSlot& slot, std::string_view tag) {
  const TextWindow& window = state.textWindow;
  TextPictureLayout layout;
  static_cast<CellLayout&>(layout) = window.cells;
  layout.face = window.activeFace;
  size_t at = 0;
  if (at < tag.size() && tag[at] == '/') {
    int numbers[4] = {0, 0, 0, window.cells.shadow ? 1 : 0};
    int count = 0;
    for (++at; at < tag.size() && tag[at] != ';' && count < 4; ++count) {
      numbers[count] = ReadTagNumber(tag, at);
      if (at < tag.size() && tag[at] == ',') ++at;
    }
    while (at < tag.size() && tag[at] != ';') ++at;
    if (at < tag.size()) ++at;
    layout.fontWidth = numbers[0];
    layout.fontHeight = numbers[1];
    layout.pitchX = numbers[0] + numbers[2];
    layout.shadow = numbers[3] != 0;
  }
  std::vector<int32_t> colours;
  while (at + 7 <= tag.size() && tag[at] == '#' && colours.size() < kMaxSpriteColours) {
    colours.push_back(HexColour(tag.data() + at + 1));  // the loop bound keeps all six digits inside the tag
    at += 7;
  }
  if (colours.empty()) Fail("エラー", "画像タグ:sの次は色指定#rrggbbです。");
  ByteString text(tag.substr(at));
  if (text.starts_with('$')) {
    size_t digits = 1;
    const int n = ReadTagNumber(text, digits);
    if (n >= kVariableCount) Fail("エラー", "文字列変数番号が範囲外です。");
    text = state.vars.strs[static_cast<size_t>(n)];
  }
  layout.pitchY = layout.fontHeight;
  layout.charactersPerLine = std::max<int>(1, static_cast<int>((text.size() + 1) / 2));
  BuildTextSprite(state, slot, layout, text, colours);
}

}  // namespace velmora
