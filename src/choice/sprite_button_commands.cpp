/*
 * Script commands that fill the shared sprite button set, run its wait and hand the answer back to
 * script variables. The set lives in the engine state and outlasts a wait, so a script can run
 * `bexec` repeatedly over the same buttons until `bclear` empties it. The wait's word goes into
 * string variables as it is and into numeric ones as a sprite number.
 */
#include "choice/sprite_button_commands.h"

#include <cstdlib>

#include "choice/sprite_button_wait.h"
#include "graphics/sprite_access.h"
#include "interp/command_targets.h"
#include "script/readers.h"

namespace velmora {
namespace {

constexpr int kThreeCells = 3;

SpriteButtonSet& Set(EngineState& state) { return state.choices.buttonSet; }

// `bsp sprite [, normal, hovered, pressed]`; without the commands the
// button shows cells 0, 1 and, with three cells or more, 2.
void AddSetButton(EngineState& state) {
  const int32_t n = ReadNumber(state);
  const Sprite& sprite = CheckedSprite(state, n);
  SetButton button;
  button.sprite = n;
  if (TakeComma(state.script)) {
    for (size_t look = 0; look < button.looks.size(); ++look) {
      if (look > 0) ExpectComma(state.script);
      ReadString(state, button.looks[look]);
    }
  } else {
    // For sprite 12 these become `P12,0` and `P12,1`. With fewer than three cells the pressed look
    // stays empty, and a click then runs no command.
    button.looks[kLookNormal] = Format(ByteString("P%d,0"), n);
    button.looks[kLookHovered] = Format(ByteString("P%d,1"), n);
    if (sprite.slot.cellCount >= kThreeCells) button.looks[kLookPressed] = Format(ByteString("P%d,2"), n);
  }
  // Tested after the arguments are read, so a dropped button still leaves the script position
  // behind its statement.
  if (sprite.name.empty() || !sprite.slot.HasPicture()) return;
  if (Set(state).buttons.size() >= kMaxSetButtons) Fail("エラー", "ボタンが多すぎます。");
  Set(state).buttons.push_back(std::move(button));
}

void SetDefaultCommand(EngineState& state) { ReadString(state, Set(state).defaultCommand); }

// The switches of `btrans`, `bdown` and `bcursor` keep their values.
void ClearSet(EngineState& state) {
  SpriteButtonSet& set = Set(state);
  set.buttons.clear();
  set.defaultCommand.clear();
  set.timeoutMs = -1;
  set.timeoutRunning = false;
}

// `btime ms [, voice flag]`: the clock starts at the next `bexec`.
void SetTimeout(EngineState& state) {
  SpriteButtonSet& set = Set(state);
  set.timeoutMs = ReadNumber(state);
  set.timeoutWaitsForVoice = TakeComma(state.script) && ReadNumber(state) != 0;
  // Makes the next wait take a new start time; a clock already running would otherwise go on from
  // the old one.
  set.timeoutRunning = false;
}

template <bool SpriteButtonSet::*Flag>
void SwitchOn(EngineState& state) {
  Set(state).*Flag = true;
}

// The clicked button's sprite number for a numeric variable, -1 for every
// other result.
int32_t NumberOfResult(const ByteString& result) {
  // `S12` gives 12. `SPACE`, `SKIP` and the key name `S` also begin with S, hence the checks on
  // length and digits.
  if (result.size() < 2 || result[0] != 'S') return -1;
  for (size_t i = 1; i < result.size(); ++i) {
    if (result[i] < '0' || result[i] > '9') return -1;
  }
  return static_cast<int32_t>(std::strtol(result.c_str() + 1, nullptr, 10));
}

// Every argument gets the same result; they are read after the wait.
void RunSet(EngineState& state) {
  const ByteString result = RunSpriteButtonWait(state);
  do {
    const char mark = SkipBlanks(state.script);
    if (mark == '$') {
      StringVariable(state, ReadStringVariableNumber(state)) = result;
    } else if (mark == '%') {
      NumericVariable(state, ReadNumericVariableNumber(state)) = NumberOfResult(result);
    } else {
      Fail("構文エラー", "bexecの引数は文字変数か数値変数です。");
    }
  } while (TakeComma(state.script));
}

constexpr CommandRow kCommands[] = {
    {"bsp", AddSetButton},
    {"bdef", SetDefaultCommand},
    {"bclear", ClearSet},
    {"btime", SetTimeout},
    {"btrans", SwitchOn<&SpriteButtonSet::transparentHit>},
    {"bdown", SwitchOn<&SpriteButtonSet::pressMode>},
    {"bcursor", SwitchOn<&SpriteButtonSet::cursorKeys>},
    {"bexec", RunSet},
};

}  // namespace

std::span<const CommandRow> SpriteButtonCommands() { return kCommands; }

}  // namespace velmora
