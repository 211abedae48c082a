/*
 * Reads the arguments of the define block's graphics commands from the script and stores them in
 * graphicsSettings and effects, where later drawing finds them. The table at the end ties each
 * command word to its handler, and every handler has the same signature. Handlers consume their
 * arguments strictly in script order, and a value that fails a range or word check ends in Fail
 * before it is stored.
 */
#include "graphics/graphics_define_commands.h"

#include <string_view>

#include "interp/command_targets.h"
#include "script/readers.h"
#include "script/word_table.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// Inclusive: humanz accepts 0 to 999.
constexpr int32_t kMaxHumanz = 999;
// Entries 0 and 1 get their types from the EffectTable constructor, so scripts may define only 2
// and up.
constexpr int32_t kFirstScriptEffect = 2;

// Effect types that name a picture (a mask) or a library after the duration.
constexpr bool EffectTakesImage(int32_t type) { return type == 15 || type == 18 || type == 99; }

// The flag is a template argument, so each instance is a plain function that fits a CommandRow. It
// only turns the flag on.
template <bool GraphicsSettings::*kSetting>
void SwitchOn(EngineState& state) {
  state.graphicsSettings.*kSetting = true;
}

void Humanz(EngineState& state) {
  const int32_t humanz = ReadNumber(state);
  if (humanz < 0 || humanz > kMaxHumanz) Fail("エラー", "humanz指定が範囲外です。");
  state.graphicsSettings.humanz = humanz;
}

constexpr WordEntry<TransparencyMode> kTransparencyWords[] = {
    {"leftup", TransparencyMode::LeftUp},
    {"copy", TransparencyMode::Copy},
    {"alpha", TransparencyMode::Alpha},
};

void TransMode(EngineState& state) {
  ByteString word;
  ReadWord(state.script, word);
  const TransparencyMode* mode = FindWord<TransparencyMode>(kTransparencyWords, word);
  if (mode == nullptr) Fail("エラー", "transmodeの引数はleftup、copy、alphaのいずれかです。");
  state.graphicsSettings.defaultTransparency = *mode;
}

// All four numbers are required, in the order x, y, width, height; each is stored as soon as it is
// read.
void BgAlia(EngineState& state) {
  BackgroundPlacement& placement = state.graphicsSettings.backgroundPlacement;
  placement.x = ReadNumber(state);
  ExpectComma(state.script);
  placement.y = ReadNumber(state);
  ExpectComma(state.script);
  placement.width = ReadNumber(state);
  ExpectComma(state.script);
  placement.height = ReadNumber(state);
}

void GetBgName(EngineState& state) {
  const int n = ReadStringTarget(state, "getbgnameの第一引数は文字変数です。");
  StringVariable(state, n) = state.graphicsSettings.backgroundName;
}

// Only queues the name; repeated commands add further names in script order.
void CreateDummy(EngineState& state) {
  ByteString name;
  ReadString(state, name);
  state.graphicsSettings.dummyPictures.push_back(std::move(name));
}

// n, type [, duration [, image]]: type 1 takes nothing more.
void Effect(EngineState& state) {
  const int32_t number = ReadNumber(state);
  if (number < kFirstScriptEffect || number >= kEffectCount) {
    Fail("パラメータエラー", "effect命令の第一パラメータは2～255です。");
  }
  // Built apart from the table and moved in at the end, so a redefinition replaces the old
  // duration and image too. Number 5, type 10, duration 800 leaves entry 5 with an empty image;
  // type 1 keeps duration 0.
  EffectEntry entry;
  ExpectComma(state.script);
  entry.type = ReadNumber(state);
  if (entry.type != 1) {
    ExpectComma(state.script);
    entry.duration = ReadNumber(state);
    // For these types the image is not optional: the comma and the string must follow the
    // duration.
    if (EffectTakesImage(entry.type)) {
      ExpectComma(state.script);
      ReadString(state, entry.image);
    }
  }
  state.effects.entries[static_cast<size_t>(number)] = std::move(entry);
}

void EffectBlank(EngineState& state) { state.effects.blankTime = ReadNumber(state); }

void EffectCut(EngineState& state) { state.effects.cutWhileSkipping = true; }

constexpr CommandRow kCommands[] = {
    {"humanz", Humanz},
    {"windowback", SwitchOn<&GraphicsSettings::windowBack>},
    {"noteraseman", SwitchOn<&GraphicsSettings::noteraseman>},
    {"transmode", TransMode},
    {"bgalia", BgAlia},
    {"getbgname", GetBgName},
    {"createdummy", CreateDummy},
    {"effect", Effect},
    {"effectblank", EffectBlank},
    {"effectcut", EffectCut},
};

}  // namespace

std::span<const CommandRow> GraphicsDefineCommands() { return kCommands; }

}  // namespace velmora
