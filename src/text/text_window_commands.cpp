/*
 * Carries out the script commands that shape the text window. Handlers read their arguments from
 * the script in order and store them in the window or text state; those that show, hide or replace
 * the window then erase or recompose it. Plain settings, such as a text colour or shadow offset,
 * redraw nothing here. The table at the end ties command names to handlers.
 */
#include "text/text_window_commands.h"

#include "graphics/compose.h"
#include "graphics/picture_loader.h"
#include "graphics/run_effect.h"
#include "interp/command_targets.h"
#include "text/text_cursor.h"
#include "text/text_page.h"
#include "text/text_window_show.h"

namespace velmora {
namespace {

// The rectangle numbers after a colour background: x1, y1, x2, y2.
void ReadWindowCorners(EngineState& state, WindowRect& rect) {
  int* corners[] = {&rect.x1, &rect.y1, &rect.x2, &rect.y2};
  for (int* corner : corners) {
    ExpectComma(state.script);
    *corner = ReadNumber(state);
  }
}

// A colour replaces any picture: ComposeTextWindow chooses between them by windowColour alone, so
// the slot can be emptied.
void UseWindowColour(EngineState& state, int32_t colour, bool withRect) {
  TextWindow& window = state.textWindow;
  window.windowColour = colour;
  ClearSlot(window.windowPicture);
  if (withRect) ReadWindowCorners(state, window.rect);
}

// The window background: a colour (literal or string value) with the four
// corners, or an image tag with the top-left corner, the picture giving the
// size. `setwindow2` reads it without any corners.
void ReadWindowBackground(EngineState& state, bool withRect) {
  if (SkipBlanks(state.script) == '#') {
    UseWindowColour(state, ReadColour(state), withRect);
    return;
  }
  ByteString value;
  ReadString(state, value);
  if (value.starts_with('#')) {
    UseWindowColour(state, HexColour(value.c_str() + 1), withRect);
    return;
  }
  TextWindow& window = state.textWindow;
  window.windowColour = kWindowPicture;
  LoadPictureWithRetry(state, window.windowPicture, value);
  if (!withRect) return;
  ExpectComma(state.script);
  window.rect.x1 = ReadNumber(state);
  ExpectComma(state.script);
  window.rect.y1 = ReadNumber(state);
  // Corners are inclusive, hence the -1: a picture 440 wide at x 100 ends at 539. The width is
  // that of one cell, as a surface can hold several cells and their masks side by side.
  window.rect.x2 = window.rect.x1 + CellWidth(window.windowPicture) - 1;
  window.rect.y2 = window.rect.y1 + window.windowPicture.surface.height - 1;
}

// setwindow and setwindow3: the geometry, font size, speed, weight and
// shadow, then the background; the page starts empty.
void SetWindowLayout(EngineState& state) {
  // In order: the first cell's x and y, characters per line, lines per page, character width and
  // height, horizontal and vertical spacing, speed, weight and shadow.
  int32_t values[11];
  for (size_t i = 0; i < std::size(values); ++i) {
    if (i > 0) ExpectComma(state.script);
    values[i] = ReadNumber(state);
  }
  if (values[2] < 0 || values[3] < 0) Fail("エラー", "setwindowの縦横文字数指定が間違っています。");
  // Has to come before the background is read: the area to clean is worked out from the old
  // rectangle, which ReadWindowBackground overwrites.
  ForceEraseTextWindow(state);
  TextWindow& window = state.textWindow;
  window.originX = values[0];
  window.originY = values[1];
  state.text.charactersPerLine = values[2];
  state.text.linesPerPage = values[3];
  // Spacing is stored as a pitch: width 24 with spacing 2 puts cells 26 pixels apart.
  window.cells = {values[4], values[5], values[4] + values[6], values[5] + values[7], values[9] != 0, values[10] != 0};
  window.textSpeed = values[8];
  ExpectComma(state.script);
  ReadWindowBackground(state, true);
  ClearPage(state);
}

// A new background under the same text, shown at once when the window is.
void SetWindow2(EngineState& state) {
  // The rectangle stays as it was, whatever the size of a new picture.
  ReadWindowBackground(state, false);
  if (state.textWindow.shown) RefreshTextWindow(state, kEffectAtOnce);
}

void Font(EngineState& state) { ReadString(state, state.textWindow.configuredFace); }

void TextColor(EngineState& state) { state.textWindow.textColour = ReadColour(state); }

void SetColor(EngineState& state) {
  const int32_t n = ReadNumber(state);
  // Tested while still signed: a negative number cast to size_t would index far outside the table.
  if (n < 0 || n > 255) Fail("エラー", "setcolorの番号は0-255です");
  ExpectComma(state.script);
  state.textWindow.colourTable[static_cast<size_t>(n)] = ReadColour(state);
}

// EraseTextWindow takes 0 as stay and other values as erase; 2 is singled out for standing
// pictures.
void SetEraseMode(EngineState& state) { state.textWindow.eraseMode = ReadNumber(state); }

void TextMode(EngineState& state) {
  const int32_t mode = ReadNumber(state);
  // A shown window leaves the screen whichever mode is chosen, and a nonzero mode does not bring
  // it back here.
  ForceEraseTextWindow(state);
  state.textWindow.textMode = mode;
}

// The window chips are sprites that come and go with the window.
void ShowWindowChips(EngineState& state, bool visible) {
  for (const int32_t n : state.textSettings.windowChips) {
    if (n < 0 || n >= kSpriteCount) continue;
    Sprite& sprite = state.graphics.layers.sprites[static_cast<size_t>(n)];
    sprite.visible = visible;
    DirtySprite(state, sprite);
  }
}

void TextOn(EngineState& state) {
  ShowWindowChips(state, true);
  state.textWindow.inComposition = true;
  // Composing without bounds covers the chips' dirty areas too, so the record can be emptied
  // before the window effect runs.
  ComposeRect(state, std::nullopt);
  state.graphics.layers.dirty.Clear();
  RefreshTextWindow(state, std::nullopt);
}

void TextOff(EngineState& state) {
  // Chips go first: their dirty areas join the window's in ForceEraseTextWindow, and both vanish
  // in one effect. With no window shown, that call returns at once and the areas stay pending.
  ShowWindowChips(state, false);
  ForceEraseTextWindow(state);
}

void TextHide(EngineState& state) {
  // The background remains, since ComposeTextWindow leaves out only the text layers.
  state.textWindow.textHidden = true;
  RefreshTextWindow(state, std::nullopt);
}

void TextShow(EngineState& state) {
  state.textWindow.textHidden = false;
  RefreshTextWindow(state, std::nullopt);
}

void Locate(EngineState& state) {
  state.text.cursorColumn = ReadNumber(state);
  ExpectComma(state.script);
  state.text.cursorLine = ReadNumber(state);
}

void GetWindowSize(EngineState& state) {
  constexpr std::string_view kMessage = "getwindowsizeの引数は数字変数です。";
  // Both targets are read before either variable is written, so storing the width cannot alter how
  // the height's target is read.
  const int width = ReadNumericTarget(state, kMessage);
  ExpectComma(state.script);
  const int height = ReadNumericTarget(state, kMessage);
  NumericVariable(state, width) = state.graphics.screenWidth;
  NumericVariable(state, height) = state.graphics.screenHeight;
}

void TextClear(EngineState& state) { ClearTextPage(state); }

// Styles other than 1 and 2 draw anti-aliased.
void MojiType(EngineState& state) {
  const int32_t style = ReadNumber(state);
  state.textWindow.stringStyle = style == 1   ? StringStyle::Plain
                                 : style == 2 ? StringStyle::Outlined
                                              : StringStyle::Antialiased;
}

void ShadeDistance(EngineState& state) {
  TextWindow& window = state.textWindow;
  window.shadowDx = ReadNumber(state);
  ExpectComma(state.script);
  window.shadowDy = ReadNumber(state);
  // Until this is set, WindowShadow ignores the stored offsets and uses 1 and 0.
  window.shadowDistanceSet = true;
}

constexpr CommandRow kCommands[] = {
    {"setwindow", SetWindowLayout},
    {"setwindow3", SetWindowLayout},
    {"setwindow2", SetWindow2},
    {"font", Font},
    {"setfont", Font},
    {"textcolor", TextColor},
    {"setcolor", SetColor},
    {"erasetextwindow", SetEraseMode},
    {"textmode", TextMode},
    {"texton", TextOn},
    {"textoff", TextOff},
    {"texthide", TextHide},
    {"textshow", TextShow},
    {"locate", Locate},
    {"getwindowsize", GetWindowSize},
    {"textclear", TextClear},
    {"mojitype", MojiType},
    {"shadedistance", ShadeDistance},
};

}  // namespace

std::span<const CommandRow> TextWindowCommands() { return kCommands; }

}  // namespace velmora
