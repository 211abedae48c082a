/*
 * Implements the script commands that load, move, hide and query sprites, and those that show the
 * result. A handler reads its arguments from the script in order, changes the sprite table and
 * marks the affected area dirty; nothing reaches the window until a display command such as print
 * or repaint runs. Changes to a picture or position mark the old area before the change and the
 * new one after it.
 */
#include "graphics/sprite_commands.h"

#include <algorithm>

#include "graphics/compose.h"
#include "graphics/display_args.h"
#include "graphics/picture_loader.h"
#include "graphics/run_effect.h"
#include "graphics/sprite_access.h"
#include "graphics/sprite_wait.h"
#include "interp/command_targets.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

constexpr int32_t kOpaque = 255;

int32_t ClampAlpha(int32_t alpha) { return std::clamp(alpha, 0, kOpaque); }

// `, value` when the script goes on with a comma.
std::optional<int32_t> ReadOptionalNumber(EngineState& state) {
  if (SkipBlanks(state.script) != ',') return std::nullopt;
  ExpectComma(state.script);
  return ReadNumber(state);
}

// The order of the reads is the order of the script's arguments, so it cannot be changed freely.
void LoadSprite(EngineState& state, bool visible) {
  Sprite& sprite = ReadSprite(state);
  ExpectComma(state.script);
  ByteString name;
  ReadString(state, name);
  // Must come before the name and slot are replaced, while the old picture still tells which area
  // it covered.
  if (sprite.visible && !sprite.name.empty()) DirtySprite(state, sprite);
  sprite.name = name;
  LoadPictureWithRetry(state, sprite.slot, name);
  // Tests the name just stored: one that starts with an asterisk is a plug-in layer, and its
  // command has no coordinates to read.
  if (!sprite.IsLayer()) {
    ExpectComma(state.script);
    sprite.x = ReadNumber(state);
    ExpectComma(state.script);
    sprite.y = ReadNumber(state);
  }
  if (const std::optional<int32_t> alpha = ReadOptionalNumber(state)) sprite.slot.alpha = ClampAlpha(*alpha);
  sprite.visible = visible;
  DirtySprite(state, sprite);
}

void Lsp(EngineState& state) {
  EraseTextWindowFirst(state, false);
  LoadSprite(state, true);
}
void Lsph(EngineState& state) { LoadSprite(state, false); }

// Marks the area while the slot still holds the picture. Position and visible flag stay; the empty
// name alone makes the sprite count as absent.
void ClearSprite(EngineState& state, Sprite& sprite) {
  if (sprite.visible && !sprite.name.empty()) DirtySprite(state, sprite);
  sprite.name.clear();
  ClearSlot(sprite.slot);
}

void Csp(EngineState& state) {
  EraseTextWindowFirst(state, false);
  const int32_t n = ReadNumber(state);
  // -1 clears the whole table and also moves each sprite to the cleared position, which clearing a
  // single sprite does not do.
  if (n != -1) {
    ClearSprite(state, CheckedSprite(state, n));
    return;
  }
  for (Sprite& sprite : state.graphics.layers.sprites) {
    ClearSprite(state, sprite);
    sprite.x = sprite.y = kClearedSpritePosition;
  }
}

void Vsp(EngineState& state) {
  EraseTextWindowFirst(state, false);
  Sprite& sprite = ReadSprite(state);
  ExpectComma(state.script);
  const bool visible = ReadNumber(state) != 0;
  // An undefined sprite or an unchanged flag needs no redraw.
  if (sprite.name.empty() || sprite.visible == visible) return;
  sprite.visible = visible;
  DirtySprite(state, sprite);
}

// msp moves by the values, amsp to them.
template <bool kRelative>
void MoveSprite(EngineState& state) {
  EraseTextWindowFirst(state, false);
  const int32_t n = ReadNumber(state);
  Sprite& sprite = CheckedSprite(state, n);
  ExpectComma(state.script);
  const int32_t x = ReadNumber(state);
  ExpectComma(state.script);
  const int32_t y = ReadNumber(state);
  const std::optional<int32_t> alpha = ReadOptionalNumber(state);
  if (sprite.name.empty()) Fail("エラー", "定義されていないスプライト%dを使おうとしました。", n);
  // Marks the place being left; the second call below marks the new one. Without this, the sprite
  // would remain visible at its old position.
  if (sprite.visible) DirtySprite(state, sprite);
  if (kRelative) {
    sprite.x += x;
    sprite.y += y;
  } else {
    sprite.x = x;
    sprite.y = y;
  }
  if (alpha) {
    // A negative alpha counts as opaque, so msp with -55 gives 200 there, and a further +100 stops
    // at 255.
    const int32_t current = sprite.slot.alpha < 0 ? kOpaque : sprite.slot.alpha;
    sprite.slot.alpha = ClampAlpha(kRelative ? current + *alpha : *alpha);
  }
  if (sprite.visible) DirtySprite(state, sprite);
}

void Cell(EngineState& state) {
  Sprite& sprite = ReadSprite(state);
  ExpectComma(state.script);
  sprite.slot.currentCell = ReadNumber(state);
  // Restarts the animation clock, so the chosen cell's time counts from now.
  sprite.slot.animationStart = state.platform->Now();
  if (sprite.visible && !sprite.name.empty()) DirtySprite(state, sprite);
}

// A template, so that one body gives the command table two plain functions.
template <bool kHidden>
void AllSpritesHidden(EngineState& state) {
  state.graphics.layers.allHidden = kHidden;
  DirtyScreen(state);
}

void SpHide(EngineState& state) {
  SpriteTable& layers = state.graphics.layers;
  // A new range replaces the previous one; ranges do not add up.
  layers.hiddenFrom = ReadNumber(state);
  ExpectComma(state.script);
  layers.hiddenTo = ReadNumber(state);
  DirtyScreen(state);
}

void SpResume(EngineState& state) {
  state.graphics.layers.ShowAllRanges();
  DirtyScreen(state);
}

// The text window's picture (-1) is reloaded by the text subsystem.
void SpReload(EngineState& state) {
  Sprite& sprite = ReadSprite(state);
  if (sprite.name.empty()) return;
  sprite.slot.source.clear();
  LoadPictureWithRetry(state, sprite.slot, sprite.name);
  if (sprite.visible) DirtySprite(state, sprite);
}

void GetSpSize(EngineState& state) {
  const Sprite& sprite = ReadSprite(state);
  ExpectComma(state.script);
  const int width = ReadNumericTarget(state, "getspsizeの第ニ引数は数字変数です。");
  ExpectComma(state.script);
  const int height = ReadNumericTarget(state, "getspsizeの第三引数は数字変数です。");
  // The width is that of one cell, not of the whole surface. Both sizes are stored before the
  // optional fourth argument is looked for.
  NumericVariable(state, width) = CellWidth(sprite.slot);
  NumericVariable(state, height) = sprite.slot.surface.height;
  if (SkipBlanks(state.script) != ',') return;
  ExpectComma(state.script);
  const int cells = ReadNumericTarget(state, "getspsizeの第四引数は数字変数です。");
  NumericVariable(state, cells) = sprite.slot.cellCount;
}

void GetSpMode(EngineState& state) {
  const int target = ReadNumericTarget(state, "getspmodeの第一引数は数字変数です。");
  ExpectComma(state.script);
  // Reports the sprite's own flag, which allsphide and sphide do not touch.
  NumericVariable(state, target) = ReadSprite(state).visible ? 1 : 0;
}

void Print(EngineState& state) { RunDisplayArgs(state); }

// Composes and shows the whole screen even when nothing is dirty, unlike ShowDirtyNow.
void Repaint(EngineState& state) {
  ComposeRect(state, std::nullopt);
  RunEffect(state, kEffectAtOnce, 0, ByteString{}, std::nullopt);
}

constexpr CommandRow kCommands[] = {
    {"lsp", Lsp},
    {"lsph", Lsph},
    {"csp", Csp},
    {"vsp", Vsp},
    {"msp", MoveSprite<true>},
    {"amsp", MoveSprite<false>},
    {"cell", Cell},
    {"spwait", SpWait},
    {"allsphide", AllSpritesHidden<true>},
    {"allspresume", AllSpritesHidden<false>},
    {"sphide", SpHide},
    {"spresume", SpResume},
    {"spreload", SpReload},
    {"getspsize", GetSpSize},
    {"getspmode", GetSpMode},
    {"print", Print},
    {"repaint", Repaint},
};

}  // namespace

// The view stays valid for the whole run, because the table has static storage.
std::span<const CommandRow> SpriteCommands() { return kCommands; }

}  // namespace velmora
