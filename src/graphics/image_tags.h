// The tags written in front of a picture's name: colour filters in <…>, a
// transparency mode and cell animation after `:` up to `;`, and pictures
// that are no file at all (text sprites, colour rectangles).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;
struct ImageSlot;

struct ColourFilter {
  int32_t red = 255;
  int32_t green = 255;
  int32_t blue = 255;
};

// What the tags ask of the picture once it is loaded.
struct PictureTags {
  std::string_view picture;  // the file name, or ">w,h,#…" for colour rectangles
  std::optional<int32_t> brightness;
  std::optional<ColourFilter> colourFilter;
  std::optional<ByteString> maskFile;  // `:m`: merged in as the mask
  bool startsAnimation = false;        // a mode group restarts the cell clock
  // `:s`: a text sprite, drawn from the rest of the tag by the text
  // subsystem; the string has no picture part then.
  std::optional<std::string_view> textSprite;
};

// Reads the tags of `text` into the slot's tag fields (the slot is cleared
// and holds the default mode). Malformed tags are fatal.
PictureTags ReadPictureTags(std::string_view text, ImageSlot& slot);

// ">w,h,#rrggbb#rrggbb…": a w × h picture in vertical stripes of the colours.
void MakeColourRectangles(std::string_view picture, ImageSlot& slot);

// The mask merge and the filters, in that order, on a loaded picture.
void ApplyPictureTags(EngineState& state, const PictureTags& tags, ImageSlot& slot);

}  // namespace velmora
