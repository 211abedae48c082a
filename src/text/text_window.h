// The text window: its geometry, font, colours and flags, the layers of the
// page's text and what glyph drawing keeps between cells. The cells per line,
// lines per page and the text cursor are TextState's, which the main loop
// reads while it gathers text.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/image_slot.h"
#include "startup/byte_string.h"
#include "text/click_cursor.h"
#include "text/glyph_cache.h"
#include "text/ink.h"
#include "text/text_layers.h"
#include "text/text_links.h"

namespace velmora {

// Inclusive corners, screen pixels.
struct WindowRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 640;
  int y2 = 480;
};

// How the string renderer draws (`mojitype`).
enum class StringStyle : uint8_t { Antialiased = 0, Plain = 1, Outlined = 2 };

constexpr int32_t kWindowPicture = -1;  // window colour meaning: the window picture is drawn

struct TextWindow {
  int originX = 21;  // top-left pixel of the first cell
  int originY = 16;
  CellLayout cells;
  int textSpeed = 20;  // ms per character; 0: whole lines; -1: the menu's speed
  WindowRect rect;
  int32_t windowColour = 0x999999;  // a colour filter, or kWindowPicture
  ImageSlot windowPicture;          // its source is the picture's tag
  int32_t textColour = 0xFFFFFF;
  std::array<int32_t, 256> colourTable{};  // kept across resets, as the script left it

  // The configured face (`font`, the font menu, the environment file) becomes
  // the active one, used for drawing, at every page clear.
  ByteString configuredFace = Sjis("ＭＳ ゴシック");
  ByteString activeFace = Sjis("ＭＳ ゴシック");

  bool shown = false;          // the window is on the screen
  bool inComposition = false;  // the compositor draws it
  int32_t textMode = 1;        // 0: no window, and typing is an error
  bool textHidden = false;     // the background is drawn without the text
  int32_t eraseMode = 1;       // 0: pictures leave it; 1: they erase it; 2: as 1 but not standing pictures

  TextLayers layers;
  TextLinks links;

  StringStyle stringStyle = StringStyle::Antialiased;
  // `shadedistance`: once set, it stays set for the rest of the run.
  bool shadowDistanceSet = false;
  int shadowDx = 1;
  int shadowDy = 0;

  ClickCursors clickCursors;

  GlyphCache glyphs;
  // The Font entry point of the `dllfont` library and the name it was
  // looked up for.
  void* fontFunction = nullptr;
  ByteString fontFunctionLibrary;
};

// Where the window's glyph shadows fall, with the window's shadow switch.
inline ShadowPlacement WindowShadow(const TextWindow& window, bool shadowOn) {
  return {shadowOn, window.shadowDistanceSet, window.shadowDistanceSet ? window.shadowDx : 1,
          window.shadowDistanceSet ? window.shadowDy : 0};
}

}  // namespace velmora
