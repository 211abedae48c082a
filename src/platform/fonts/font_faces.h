// Font faces for text: a face name as scripts write it (Shift-JIS) resolved
// through fontconfig to an installed font file opened with FreeType, and the
// drawing of short strings into an 8-bit coverage canvas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

struct FontFace;

// The face of that name. A name fontconfig does not know as such (the
// Windows faces scripts name, "ＭＳ ゴシック" among them) falls back to an
// installed Japanese fixed-pitch face; nullptr when no usable font is
// installed at all. Faces stay open for the whole run.
const FontFace* FindFontFace(std::string_view sjisName);
// The family name and the file of a face (UTF-8, host path).
const std::string& FontFaceFamily(const FontFace& face);
const std::string& FontFaceFile(const FontFace& face);

// An installed font family that can show Japanese text, as the font menu
// lists it: its name (Shift-JIS; the Japanese name where the font has one)
// and whether it is an outline font of fixed pitch (Japanese fixed-pitch
// fonts have full-width and half-width characters: both count).
struct InstalledFont {
  std::string sjisFamily;
  bool outline = false;
  bool fixedPitch = false;
};

// The installed Japanese font families, each once, ordered by name.
std::vector<InstalledFont> ListJapaneseFonts();

// One drawing of text. The em square is emWidth by emHeight pixels: a
// two-byte character fills it and a single-byte one takes half its width,
// whatever the font's own advances, so cells keep a fixed grid.
struct FontDrawing {
  int emWidth = 0;
  int emHeight = 0;
  bool bold = false;        // the outline is emboldened; advances stay the same
  bool vertical = false;    // text runs downwards, see DrawFontText
  bool antialiased = true;  // false: every pixel is 0 or 255
};

// An 8-bit canvas, rows top-down: 0 no ink, 255 full ink.
struct GlyphCanvas {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Draws the Shift-JIS text white on the canvas: every pixel keeps the larger
// of its value and the new ink, so a second drawing adds to the first. In
// horizontal writing (x, y) is the top-left of the first character cell; in
// vertical writing it is the top-right corner of the column, the em square
// lies across the column (emHeight wide) and along it (emWidth high), two-
// byte characters stand upright (with their vertical forms where the font
// has them) and single-byte ones are turned a quarter clockwise. Pixels
// outside the canvas are dropped.
void DrawFontText(const FontFace& face, const FontDrawing& drawing, std::string_view sjis, GlyphCanvas& canvas, int x,
                  int y);

}  // namespace velmora::platform
