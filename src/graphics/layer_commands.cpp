/*
 * Runs the script commands that change the background and the standing pictures. Each handler
 * reads its arguments from the script strictly in the order written, updates the layers kept in
 * the graphics state, marks the changed area dirty and lets RunDisplayArgs read the remaining
 * arguments and show the result. The commands that set centres and the base line only store
 * numbers, which take effect when ld next places a picture. A new background also removes all the
 * standing pictures.
 */
#include "graphics/layer_commands.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "graphics/compose.h"
#include "graphics/display_args.h"
#include "graphics/draw_slot.h"
#include "graphics/picture_loader.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// Lies outside the array indices, so callers must test for it before they index with the result.
constexpr int kAllStanding = -1;

// The position letter written directly in the script: l, c, r, or for `cl`
// also a; any other letter names no picture.
std::optional<int> ReadPositionLetter(EngineState& state) {
  const char letter = SkipBlanks(state.script);
  // A line end or the closing NUL is left in place, so a missing letter does not carry the reader
  // into the next line.
  if (letter != '\n' && letter != '\0') ++state.script.scriptPos;
  if (letter == 'a' || letter == 'A') return kAllStanding;
  const int index = StandingIndexOfLetter(letter);
  if (index < 0) return std::nullopt;
  return index;
}

// A named standing picture (l, c or r); other letters are fatal, since the
// arguments after them could not be read in a defined way.
StandingPicture& ReadStandingPicture(EngineState& state, std::string_view command) {
  const std::optional<int> index = ReadPositionLetter(state);
  if (!index || *index == kAllStanding) Fail("エラー", "%s命令の位置はl、c、rのいずれかです。", ByteString(command));
  return state.graphics.layers.standing[static_cast<size_t>(*index)];
}

// The area is marked while the name and slot still describe the picture; an empty name means there
// is nothing to mark.
void ClearStanding(EngineState& state, StandingPicture& picture) {
  if (!picture.name.empty()) DirtyStanding(state, picture);
  picture.name.clear();
  ClearSlot(picture.slot);
}

void Ld(EngineState& state) {
  EraseTextWindowFirst(state, true);
  SpriteTable& layers = state.graphics.layers;
  StandingPicture& picture = ReadStandingPicture(state, "ld");
  // The picture's place in the array also selects its centre, so it is recovered from the
  // reference.
  const size_t index = static_cast<size_t>(&picture - layers.standing.data());
  ExpectComma(state.script);
  ByteString name;
  ReadString(state, name);
  ExpectComma(state.script);
  // The old picture's area is marked before the load replaces its slot, and the new one's after it
  // is placed; otherwise parts of the old picture could stay on the screen.
  if (!picture.name.empty()) DirtyStanding(state, picture);
  picture.name = name;
  LoadPictureWithRetry(state, picture.slot, name);
  picture.x = layers.standingCentres[index] - CellWidth(picture.slot) / 2;
  picture.y = layers.baseLine - picture.slot.surface.height;
  DirtyStanding(state, picture);
  RunDisplayArgs(state);
}

void Cl(EngineState& state) {
  EraseTextWindowFirst(state, true);
  const std::optional<int> index = ReadPositionLetter(state);
  ExpectComma(state.script);
  std::array<StandingPicture, kStandingCount>& standing = state.graphics.layers.standing;
  // An unknown letter gives an empty index, which matches neither branch: nothing is cleared, but
  // the display arguments are still read.
  if (index == kAllStanding) {
    for (StandingPicture& picture : standing) ClearStanding(state, picture);
  } else if (index) {
    ClearStanding(state, standing[static_cast<size_t>(*index)]);
  }
  RunDisplayArgs(state);
}

void Tal(EngineState& state) {
  EraseTextWindowFirst(state, true);
  StandingPicture& picture = ReadStandingPicture(state, "tal");
  ExpectComma(state.script);
  // Out-of-range values are pulled in rather than refused: 300 becomes 255 and -5 becomes 0.
  picture.slot.alpha = std::clamp(ReadNumber(state), 0, 255);
  ExpectComma(state.script);
  DirtyStanding(state, picture);
  RunDisplayArgs(state);
}

void HumanOrder(EngineState& state) {
  ReadString(state, state.graphics.layers.standingOrder);
  ExpectComma(state.script);
  // A new order can change any overlap between the pictures, so the whole screen is marked.
  DirtyScreen(state);
  RunDisplayArgs(state);
}

// Commas stand only between the numbers. Pictures already loaded keep their x, since only ld
// computes it from these centres.
void HumanPos(EngineState& state) {
  std::array<int32_t, kStandingCount>& centres = state.graphics.layers.standingCentres;
  for (size_t i = 0; i < centres.size(); ++i) {
    if (i > 0) ExpectComma(state.script);
    centres[i] = ReadNumber(state);
  }
}

// Loaded pictures keep their y in the same way until the next ld.
void Underline(EngineState& state) { state.graphics.layers.baseLine = ReadNumber(state); }

// "#rrggbb", "black" or "white" in any case: the colour as 0xRRGGBB.
std::optional<uint32_t> BackgroundColour(const ByteString& name) {
  ByteString lower = name;
  LowerInPlace(lower);
  if (lower == "black") return 0x000000;
  if (lower == "white") return 0xFFFFFF;
  if (lower.size() != 7 || lower[0] != '#') return std::nullopt;
  // Each digit moves the earlier ones up four bits: "#102030" grows through 0x1, 0x10 and 0x102 to
  // 0x102030.
  uint32_t value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = lower[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(digit);
  }
  return value;
}

// The background's name as written: a colour literal, a bare colour word,
// or a string expression.
ByteString ReadBackgroundName(EngineState& state) {
  const char first = SkipBlanks(state.script);
  if (first == '#') {
    ByteString literal(state.script.HerePtr(), 7);
    state.script.scriptPos += 7;
    return literal;
  }
  if (IsWordStart(first)) {
    const int32_t start = state.script.scriptPos;
    ByteString word;
    ReadWord(state.script, word);
    if (word == "black" || word == "white") return word;
    // Any other word may begin a string expression, so the position goes back for ReadString to
    // see it from its first letter.
    state.script.scriptPos = start;
  }
  ByteString name;
  ReadString(state, name);
  return name;
}

void FillBackground(EngineState& state, uint32_t colour) {
  GraphicsState& graphics = state.graphics;
  const BackgroundPlacement& placement = state.graphicsSettings.backgroundPlacement;
  // An x of -1 means no placement is set, and the fill then takes the screen's size.
  const bool placed = placement.x != -1;
  ImageSlot& background = graphics.layers.background;
  ClearSlot(background);
  CreateSlotSurface(background, placed ? placement.width : graphics.screenWidth,
                    placed ? placement.height : graphics.screenHeight, 24);
  // Pixels are stored blue first, so 0x102030 becomes the bytes 30 20 10.
  const uint8_t bgr[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                          static_cast<uint8_t>(colour >> 16)};
  for (int y = 0; y < background.surface.height; ++y) {
    uint8_t* row = background.surface.Row(y);
    for (int x = 0; x < background.surface.width; ++x) std::memcpy(row + 3 * x, bgr, 3);
  }
}

// A picture of another size than the screen is centred on black (and one
// with a colour table drawn into a 24-bit surface, which composition copies).
void CentreBackground(EngineState& state) {
  GraphicsState& graphics = state.graphics;
  ImageSlot& background = graphics.layers.background;
  const int32_t width = CellWidth(background);
  const bool fits = width == graphics.screenWidth && background.surface.height == graphics.screenHeight;
  // An empty slot, which a silent load failure can leave, stays as it is. A picture of the right
  // size is still redrawn when it is not 24-bit.
  if (!background.HasPicture() || (fits && background.surface.BitCount() == 24)) return;
  ImageSlot centred;
  CreateSlotSurface(centred, graphics.screenWidth, graphics.screenHeight, 24);
  // Keeping the source lets a later bg with the same string match in LoadPicture and skip the
  // reload.
  centred.source = background.source;
  // On a 640 × 480 screen a 400 × 300 picture lands at (120, 90); one 800 wide starts at x -80, so
  // its middle is what shows.
  DrawSlot(background, centred.surface, ScreenBounds(graphics), graphics.screenWidth / 2 - width / 2,
           graphics.screenHeight / 2 - background.surface.height / 2);
  background = std::move(centred);
}

void Bg(EngineState& state) {
  EraseTextWindowFirst(state, false);
  ByteString name = ReadBackgroundName(state);
  ExpectComma(state.script);
  // Colours are tried first, so only a name that is no colour reaches the picture loader.
  if (const std::optional<uint32_t> colour = BackgroundColour(name)) {
    FillBackground(state, *colour);
  } else {
    ImageSlot& background = state.graphics.layers.background;
    LoadPictureWithRetry(state, background, name);
    // Set after the load, which applies the default mode and the tags, and before centring, which
    // draws from this slot.
    background.transparencyMode = TransparencyMode::Copy;
    background.alpha = -1;
    CentreBackground(state);
  }
  state.graphicsSettings.backgroundName = std::move(name);
  // No picture needs its own area marked here, since the whole screen is marked right after.
  for (StandingPicture& picture : state.graphics.layers.standing) {
    picture.name.clear();
    ClearSlot(picture.slot);
  }
  DirtyScreen(state);
  RunDisplayArgs(state);
}

constexpr CommandRow kCommands[] = {
    {"bg", Bg},
    {"ld", Ld},
    {"cl", Cl},
    {"tal", Tal},
    {"humanorder", HumanOrder},
    {"humanpos", HumanPos},
    {"underline", Underline},
};

}  // namespace

// The span stays valid for the whole run because the table has static storage.
std::span<const CommandRow> LayerCommands() { return kCommands; }

}  // namespace velmora
