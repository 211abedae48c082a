/*
 * Handles the tags in front of a picture's name in two phases around the load. ReadPictureTags
 * parses them first, writing transparency and cell layout straight into the slot and returning the
 * rest as PictureTags. Once the slot holds pixels, ApplyPictureTags merges the mask and applies
 * brightness and colour filter to them. MakeColourRectangles needs no file and paints the slot
 * from a size and a list of colours. All parsing goes through a TagCursor, which moves only
 * forward.
 */
#include "graphics/image_tags.h"

#include <algorithm>

#include "graphics/image_slot.h"
#include "graphics/picture_loader.h"
#include "graphics/pixel_access.h"
#include "graphics/sprite_table.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

constexpr int kMaxRectangleColours = 32;
// Keeps a delay list (and the surface it animates) within reason however
// large the count a tag writes.
constexpr int32_t kMaxCells = 4096;

[[noreturn]] void TagError() { Fail("タグエラー", "タグの指定がおかしいです。"); }

// A read position in a picture string; reading past the end gives NUL.
class TagCursor {
 public:
  explicit TagCursor(std::string_view text) : text_(text) {}

  char Here() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Stops at the end of the text, so pos_ never passes its size; substr in Rest would throw beyond
  // that.
  void Skip(size_t n = 1) { pos_ = std::min(text_.size(), pos_ + n); }
  std::string_view Rest() const { return text_.substr(pos_); }

  // Reads an optional minus and the digits after it, and stops at the first other character.
  // Without digits the result is 0. "-12,5" gives -12 and leaves the position on the comma.
  int32_t Number() {
    bool negative = false;
    if (Here() == '-') {
      negative = true;
      Skip();
    }
    int64_t value = 0;
    while (Here() >= '0' && Here() <= '9') {
      // Capped after each digit, so a long number stays at INT32_MAX and the next multiplication
      // by ten still fits in 64 bits.
      value = std::min<int64_t>(value * 10 + (Here() - '0'), INT32_MAX);
      Skip();
    }
    return static_cast<int32_t>(negative ? -value : value);
  }
  // Six hexadecimal digits after the `#` at the position, as 0xRRGGBB. Tags
  // are read leniently: a byte that is not a digit counts as 0.
  uint32_t HexColour() {
    Skip();
    uint32_t value = 0;
    for (size_t i = 0; i < kColourDigits; ++i) {
      // Digits missing at the end of the string count as 0 as well, so "#FF8" gives 0xFF8000.
      value = value << 4 | static_cast<uint32_t>(std::max(0, HexDigit(Here())));
      Skip();
    }
    return value;
  }
  // Skips everything up to one of the bytes; fatal at the end of the string.
  char SkipTo(std::string_view stops) {
    while (!AtEnd() && stops.find(Here()) == std::string_view::npos) Skip();
    if (AtEnd()) TagError();
    return Here();
  }
  // Moves to the next digit or minus sign. Unlike SkipTo it accepts the end of the string, where
  // Number then gives 0.
  void SkipDigitsTo() {
    while (!AtEnd() && !(Here() >= '0' && Here() <= '9') && Here() != '-') Skip();
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Brightness and colour filter may come in either order, and a repeated one replaces the earlier.
// "<b128,rgb255,128,0>" gives brightness 128 and the filter red 255, green 128, blue 0. A string
// that ends before the > reads as NUL and reaches TagError, so the loop cannot run on.
void ReadFilterGroup(TagCursor& at, PictureTags& tags) {
  at.Skip();  // <
  while (true) {
    const char c = at.Here();
    if (c == '>') {
      at.Skip();
      return;
    }
    if (c == ' ' || c == ',') {
      at.Skip();
    } else if (c == 'B' || c == 'b') {
      at.Skip();
      tags.brightness = at.Number();
    } else if (c == 'R' || c == 'r') {
      at.Skip();
      if (at.Here() != 'g' && at.Here() != 'G') TagError();
      at.Skip();
      if (at.Here() != 'b' && at.Here() != 'B') TagError();
      at.Skip();
      ColourFilter filter;
      filter.red = at.Number();
      if (at.Here() != ',') TagError();
      at.Skip();
      filter.green = at.Number();
      if (at.Here() != ',') TagError();
      at.Skip();
      filter.blue = at.Number();
      tags.colourFilter = filter;
    } else {
      TagError();
    }
  }
}

// "/count;" or "/count,delay,loop;" or "/count,<d1,…,dn>,loop;", then ";".
void ReadCellSpec(TagCursor& at, ImageSlot& slot) {
  // A semicolon first means there is no cell part; the slot keeps its count, delay and loop mode.
  if (at.SkipTo("/;") == ';') {
    at.Skip();
    return;
  }
  at.Skip();
  at.SkipDigitsTo();
  // A picture has at least one cell; the count divides its width.
  slot.cellCount = std::clamp(at.Number(), 1, kMaxCells);
  if (at.SkipTo(",;") == ';') {
    slot.cellDelay = kNoCellAnimation;
    slot.loopMode = LoopMode::Still;
    at.Skip();
    return;
  }
  at.Skip();
  while (!at.AtEnd() && at.Here() != '<' && !(at.Here() >= '0' && at.Here() <= '9') && at.Here() != '-') at.Skip();
  if (at.Here() == '<') {
    at.Skip();
    slot.cellDelay = kPerCellDelays;
    // Exactly one delay per cell; a list cut short leaves the rest at 0.
    slot.cellDelays.assign(static_cast<size_t>(slot.cellCount), 0);
    // For "/3,<100,200,300>,0;" the delays become 100, 200 and 300 and the loop mode Repeat. The >
    // ends the loop early when the list is short.
    for (int32_t cell = 0; cell < slot.cellCount; ++cell) {
      at.SkipDigitsTo();
      slot.cellDelays[static_cast<size_t>(cell)] = at.Number();
      if (at.SkipTo(",>") == '>') break;
      at.Skip();
    }
    // Passes over surplus delays when the list is longer than the cell count; otherwise the
    // position is already on the >.
    at.SkipTo(">");
    at.Skip();
  } else {
    slot.cellDelay = at.Number();
  }
  at.SkipTo(",");
  at.Skip();
  at.SkipDigitsTo();
  slot.loopMode = static_cast<LoopMode>(at.Number());
  // Still overrides whatever delay was read, giving the same state as the short form "/count;".
  if (slot.loopMode == LoopMode::Still) slot.cellDelay = kNoCellAnimation;
  at.SkipTo(";");
  at.Skip();
}

// Returns false for a text sprite, which has no picture part.
bool ReadModeGroup(TagCursor& at, ImageSlot& slot, PictureTags& tags) {
  at.Skip();  // :
  while (at.Here() == ' ' || at.Here() == '\t') at.Skip();
  switch (at.Here()) {
    case 'l':
      slot.transparencyMode = TransparencyMode::LeftUp;
      at.Skip();
      break;
    case 'a':
      slot.transparencyMode = TransparencyMode::Alpha;
      at.Skip();
      break;
    case 'c':
      slot.transparencyMode = TransparencyMode::Copy;
      at.Skip();
      break;
    case 'r':
      slot.transparencyMode = TransparencyMode::RightUp;
      at.Skip();
      break;
    case '#': {
      slot.transparencyMode = TransparencyMode::KeyColour;
      const uint32_t colour = at.HexColour();
      slot.keyColour = {static_cast<int32_t>(colour >> 16), static_cast<int32_t>((colour >> 8) & 0xFF),
                        static_cast<int32_t>(colour & 0xFF)};
      break;
    }
    case '!':
      slot.transparencyMode = TransparencyMode::KeyColour;
      at.Skip();
      slot.keyIndex = at.Number();
      break;
    case 'm': {
      // Stays Copy until MergeMask has measured the picture: with Alpha, CellWidth would already
      // halve its width.
      slot.transparencyMode = TransparencyMode::Copy;
      at.Skip();
      const std::string_view rest = at.Rest();
      // When neither stop is found, npos is cut to the rest's length; ReadCellSpec then fails at
      // the end of the string.
      const size_t end = std::min(rest.size(), rest.find_first_of("/;"));
      tags.maskFile = ByteString(rest.substr(0, end));
      at.Skip(end);
      break;
    }
    case 's':
      at.Skip();
      tags.textSprite = at.Rest();
      return false;
    default:
      // Other characters choose no mode: the slot keeps its transparency, and the cell part is
      // read from here.
      break;
  }
  tags.startsAnimation = true;
  ReadCellSpec(at, slot);
  return true;
}

// The picture's colour part of one cell, its bytes per row.
size_t FilteredRowBytes(const ImageSlot& slot) {
  const int bytesPerPixel = slot.surface.BitCount() / 8;
  // Depths below 8 bits give 0 bytes per pixel by the division and are counted as 1.
  return static_cast<size_t>(std::max(0, CellWidth(slot) * std::max(1, bytesPerPixel)));
}

void ApplyBrightness(ImageSlot& slot, int32_t level) {
  const size_t bytes = std::min<size_t>(FilteredRowBytes(slot), static_cast<size_t>(slot.surface.stride));
  for (int y = 0; y < slot.surface.height; ++y) {
    uint8_t* row = slot.surface.Row(y);
    // Level 255 changes nothing, 128 turns 200 into 100, and 510 would give 400, which is cut to
    // 255.
    for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(std::clamp(row[i] * level / 255, 0, 255));
  }
}

void ApplyColourFilter(ImageSlot& slot, const ColourFilter& filter) {
  if (slot.surface.colourTableEntries != 0) Fail("エラー", "フルカラー画像以外ではフィルタはかけられません");
  // Other depths without a colour table are left unchanged, since the loop below steps three bytes
  // per pixel.
  if (slot.surface.BitCount() != 24) return;
  const int width = std::min(CellWidth(slot), slot.surface.width);
  for (int y = 0; y < slot.surface.height; ++y) {
    uint8_t* pixel = slot.surface.Row(y);
    for (int x = 0; x < width; ++x, pixel += 3) {
      // The bytes lie in the order blue, green, red, so the filter's parts are applied in reverse.
      pixel[0] = static_cast<uint8_t>(std::clamp(pixel[0] * filter.blue / 255, 0, 255));
      pixel[1] = static_cast<uint8_t>(std::clamp(pixel[1] * filter.green / 255, 0, 255));
      pixel[2] = static_cast<uint8_t>(std::clamp(pixel[2] * filter.red / 255, 0, 255));
    }
  }
}

// The picture's first cell on the left, the mask picture on the right.
void MergeMask(EngineState& state, const ByteString& maskFile, ImageSlot& slot) {
  if (slot.cellCount > 1) Fail("エラー", "画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。");
  ImageSlot mask;
  LoadPictureWithRetry(state, mask, maskFile);
  const int width = CellWidth(slot);
  const int height = slot.surface.height;
  Surface merged;
  // The slot is replaced only at the end, so when no surface can be made it keeps its picture and
  // its mode. A picture 100 wide gives a surface 200 wide, with colour in columns 0 to 99 and mask
  // in 100 to 199.
  if (!CreateSurface(merged, width * 2, height, 24)) return;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = merged.Row(y);
    for (int x = 0; x < width; ++x) {
      StorePixel(row + 3 * x, PixelAt(slot.surface, x, y));
      // Where the mask picture is missing or smaller, the mask half keeps its zero fill.
      if (mask.HasPicture() && x < mask.surface.width && y < mask.surface.height) {
        StorePixel(row + 3 * (width + x), PixelAt(mask.surface, x, y));
      }
    }
  }
  slot.surface = std::move(merged);
  // From here CellWidth halves the doubled width and gives the original cell width again.
  slot.transparencyMode = TransparencyMode::Alpha;
}

}  // namespace

// ":a/2,100,0;x.bmp" sets Alpha, two cells, 100 ms and Repeat in the slot and returns "x.bmp" as
// the picture. The filter group is recognised only before the mode group. A text sprite returns
// early with no picture name.
PictureTags ReadPictureTags(std::string_view text, ImageSlot& slot) {
  PictureTags tags;
  TagCursor at(text);
  if (at.Here() == '<') ReadFilterGroup(at, tags);
  if (at.Here() == ':' && !ReadModeGroup(at, slot, tags)) return tags;
  tags.picture = at.Rest();
  return tags;
}

// Paints equal vertical stripes, left to right in the order of the colours:
// ">100,50,#FF0000#0000FF" gives 50 red columns, then 50 blue ones.
void MakeColourRectangles(std::string_view picture, ImageSlot& slot) {
  TagCursor at(picture);
  at.Skip();  // >
  const int32_t width = at.Number();
  if (at.Here() != ',') Fail("エラー", "グラフィックファイルのタグ指定*が間違っています。");
  at.Skip();
  const int32_t height = at.Number();
  if (at.Here() != ',') Fail("エラー", "グラフィックファイルのタグ指定*が間違っています。");
  at.Skip();
  // Ensures at least one colour, so the stripe width below never divides by zero.
  if (at.Here() != '#') Fail("エラー", "グラフィックファイルのタグ指定*が間違っています。");
  std::vector<uint32_t> colours;
  while (at.Here() == '#') {
    if (colours.size() == kMaxRectangleColours) Fail("エラー", "矩形塗りつぶしの数は32個までです");
    colours.push_back(at.HexColour());
  }
  if (!CreateSlotSurface(slot, width, height, 24)) return;
  // Rounded down: three colours over 100 columns give stripes of 33, and column 99 keeps the zero
  // fill.
  const int stripe = width / static_cast<int>(colours.size());
  for (int y = 0; y < height; ++y) {
    uint8_t* row = slot.surface.Row(y);
    for (size_t i = 0; i < colours.size(); ++i) {
      const Bgr colour{static_cast<uint8_t>(colours[i]), static_cast<uint8_t>(colours[i] >> 8),
                       static_cast<uint8_t>(colours[i] >> 16)};
      for (int x = static_cast<int>(i) * stripe; x < static_cast<int>(i + 1) * stripe; ++x) {
        StorePixel(row + 3 * x, colour);
      }
    }
  }
}

void ApplyPictureTags(EngineState& state, const PictureTags& tags, ImageSlot& slot) {
  if (!slot.HasPicture()) return;
  // The mask comes first because MergeMask rebuilds the surface in 24 bits with the colour on the
  // left; the two steps after it then change the colour half and leave the mask values alone.
  if (tags.maskFile) MergeMask(state, *tags.maskFile, slot);
  if (tags.brightness) ApplyBrightness(slot, *tags.brightness);
  if (tags.colourFilter) ApplyColourFilter(slot, *tags.colourFilter);
}

}  // namespace velmora
