/*
 * Builds the button table from script commands, sets the options of the next wait, and runs the
 * waits. A script normally starts with `btndef`, which empties the table and resets the options,
 * then adds buttons and options, and then waits. The handlers share the one table in the engine
 * state, and new entries pass through AddButton, which keeps its limit. Since `btndef` resets the
 * options, a script has to set them after it.
 */
#include "choice/button_commands.h"

#include <algorithm>

#include "choice/button_wait.h"
#include "graphics/picture_loader.h"
#include "graphics/sprite_access.h"
#include "interp/command_targets.h"

namespace velmora {

void AddButton(EngineState& state, Button button) {
  std::vector<Button>& buttons = state.choices.buttons.buttons;
  // Checked before the append, so the table never grows past kMaxButtons.
  if (buttons.size() >= kMaxButtons) {
    Fail("エラー", "ボタン定義がオーバーフローしました。btndef命令は適切に使われていますか？");
  }
  buttons.push_back(std::move(button));
}

namespace {

ButtonTable& Table(EngineState& state) { return state.choices.buttons; }

// Resets what a definition starts from, including the default hover command, which is one of the
// options. The button picture and the last wait's time are left alone, so `btndef clear` keeps the
// loaded picture and `getbtntimer` still answers afterwards.
void ClearButtons(EngineState& state) {
  Table(state).buttons.clear();
  Table(state).options = ButtonWaitOptions{};
  state.input.keyReports = KeyReportFlags{};
  state.input.mouseOverLow = 0;
  state.input.mouseOverHigh = 0;
  state.textWindow.links.areButtons = true;
}

// `clear` as a bare word, or a string: empty releases the button picture,
// anything else is loaded as it.
void ButtonDefine(EngineState& state) {
  ClearButtons(state);
  // A word other than `clear` may begin the string argument, so the position is kept and the word
  // is read again by ReadString.
  const size_t start = state.script.scriptPos;
  if (IsWordStart(SkipBlanks(state.script))) {
    ByteString word;
    ReadWord(state.script, word);
    if (word == "clear") return;
    state.script.scriptPos = start;
  }
  ByteString tag;
  ReadString(state, tag);
  ImageSlot& picture = Table(state).picture;
  if (tag.empty()) {
    ClearSlot(picture);
  } else {
    LoadPictureWithRetry(state, picture, tag);
  }
}

void PictureButton(EngineState& state) {
  Button button;
  // The pointers stand in script order: `btn 1,10,20,80,30,0,60` makes button 1 an 80 by 30 area
  // at (10,20), with its highlighted look at (0,60) in the button picture.
  int32_t* fields[] = {&button.number, &button.x,       &button.y,      &button.width,
                       &button.height, &button.sourceX, &button.sourceY};
  for (size_t i = 0; i < std::size(fields); ++i) {
    if (i > 0) ExpectComma(state.script);
    *fields[i] = ReadNumber(state);
  }
  AddButton(state, std::move(button));
}

// A button over the sprite's place and cell; none when the sprite holds no
// picture or fewer cells than asked.
std::optional<Button> SpriteButton(EngineState& state, int32_t minimumCells) {
  // The sprite number comes first in the script, the button number second.
  const int32_t n = ReadNumber(state);
  Sprite& sprite = CheckedSprite(state, n);
  ExpectComma(state.script);
  Button button;
  button.number = ReadNumber(state);
  // Tested only after both numbers are read, so a command that makes no button still leaves the
  // script past them.
  if (sprite.name.empty() || !sprite.slot.HasPicture() || sprite.slot.cellCount < minimumCells) return std::nullopt;
  button.kind = ButtonKind::Sprite;
  button.sprite = n;
  // Place and size are copied from the sprite as it is when the command runs.
  button.x = sprite.x;
  button.y = sprite.y;
  button.width = CellWidth(sprite.slot);
  button.height = sprite.slot.surface.height;
  return button;
}

// The minimum is 1 for a plain button and 2 for the cellcheck words, where a sprite with a single
// cell adds nothing.
template <int32_t kMinimumCells>
void AddSpriteButton(EngineState& state) {
  if (std::optional<Button> button = SpriteButton(state, kMinimumCells)) AddButton(state, std::move(*button));
}

// `spbtn2`: takes the place of a button with the same number.
void ReplaceSpriteButton(EngineState& state) {
  std::optional<Button> button = SpriteButton(state, 1);
  if (!button) return;
  std::vector<Button>& buttons = Table(state).buttons;
  // The first match is overwritten where it stands, so the table keeps its order and length.
  // Without a match the button is appended, under the usual limit.
  const auto same =
      std::find_if(buttons.begin(), buttons.end(), [&](const Button& other) { return other.number == button->number; });
  if (same != buttons.end()) {
    *same = std::move(*button);
  } else {
    AddButton(state, std::move(*button));
  }
}

template <int32_t kMinimumCells>
void AddExtendedButton(EngineState& state) {
  std::optional<Button> button = SpriteButton(state, kMinimumCells);
  ExpectComma(state.script);
  ByteString command = ReadStringArgument(state);
  // Tested after the command string is read; returning earlier would leave that string in the
  // script to be taken as the next command.
  if (!button) return;
  button->kind = ButtonKind::ExtendedSprite;
  button->hoverCommand = std::move(command);
  AddButton(state, std::move(*button));
}

void DefaultHoverCommand(EngineState& state) { Table(state).options.defaultHoverCommand = ReadStringArgument(state); }

void DeleteButton(EngineState& state) {
  const int32_t number = ReadNumber(state);
  for (Button& button : Table(state).buttons) {
    // Each button with the number is moved, not erased, so it still counts towards the table's
    // limit and towards `btncancel`.
    if (button.number == number) button.x = kDisabledButtonX;
  }
}

void CancelButtons(EngineState& state) {
  const int32_t n = ReadNumber(state);
  std::vector<Button>& buttons = Table(state).buttons;
  // Takes buttons off the end: with five defined, `btncancel 2` keeps the first three. A negative
  // count is raised to 0 before the cast, which would otherwise make it huge, and a count above
  // the size empties the table.
  const size_t removed = std::min(buttons.size(), static_cast<size_t>(std::max(n, 0)));
  buttons.resize(buttons.size() - removed);
}

// The member pointer picks the option, so one body serves each command that only stores a number.
template <int32_t ButtonWaitOptions::*Field>
void SetOption(EngineState& state) {
  Table(state).options.*Field = ReadNumber(state);
}

void TransparentHit(EngineState& state) { Table(state).options.transparentHit = true; }

template <PressMode kMode>
void SetPressMode(EngineState& state) {
  Table(state).options.pressMode = kMode;
}

// `btndown n`: nonzero turns press mode on.
void ButtonDown(EngineState& state) {
  Table(state).options.pressMode = ReadNumber(state) != 0 ? PressMode::Press : PressMode::Click;
}

// `spclclk` is accepted for the scripts that use it; it changes nothing.
void SpecialClick(EngineState&) {}

void EscapeOutCursor(EngineState& state) {
  ButtonWaitOptions& options = Table(state).options;
  options.escapeX = ReadNumber(state);
  ExpectComma(state.script);
  options.escapeY = ReadNumber(state);
  options.escapeMoves = true;
}

template <bool kWaitsForVoice>
void ButtonTime(EngineState& state) {
  Table(state).options.timeoutMs = ReadNumber(state);
  // Written on each call, so a later `btntime` also undoes the voice waiting of an earlier
  // `btntime2`.
  Table(state).options.timeoutWaitsForVoice = kWaitsForVoice;
}

void ButtonWait(EngineState& state) {
  // The target is read before the wait because it stands in the script; the variable itself is
  // written only once the wait has a result.
  const int n = ReadNumericTarget(state, "btnwaitの第一引数は数字変数です。");
  const int32_t result = RunButtonWait(state, ButtonWaitMode::Normal);
  NumericVariable(state, n) = result;
  // A result of 1 or more uses up the buttons and the picture. With 0 or a negative result both
  // stay, and the script can wait again without defining them anew. The options are kept either
  // way.
  if (result >= 1) {
    Table(state).buttons.clear();
    ClearSlot(Table(state).picture);
  }
}

void ButtonWaitKeepingTable(EngineState& state) {
  const int n = ReadNumericTarget(state, "btnwait2の第一引数は数字変数です。");
  // The right side of an assignment is evaluated first, so the variable is looked up after the
  // wait. The table stays whatever the result.
  NumericVariable(state, n) = RunButtonWait(state, ButtonWaitMode::Normal);
}

void ChoiceButtonWait(EngineState& state) {
  const int n = ReadNumericTarget(state, "selectbtnwaitの第一引数は数字変数です。");
  NumericVariable(state, n) = RunButtonWait(state, ButtonWaitMode::Choice);
}

void ButtonTimer(EngineState& state) {
  const int n = ReadNumericTarget(state, "getbtntimerの第一引数は数字変数です。");
  NumericVariable(state, n) = Table(state).lastWaitMs;
}

constexpr CommandRow kCommands[] = {
    {"btndef", ButtonDefine},
    {"btn", PictureButton},
    {"spbtn", AddSpriteButton<1>},
    {"existspbtn", AddSpriteButton<1>},
    {"cellcheckspbtn", AddSpriteButton<2>},
    {"spbtn2", ReplaceSpriteButton},
    {"exbtn", AddExtendedButton<1>},
    {"cellcheckexbtn", AddExtendedButton<2>},
    {"exbtn_d", DefaultHoverCommand},
    {"delbtn", DeleteButton},
    {"btncancel", CancelButtons},
    {"maskbtn", SetOption<&ButtonWaitOptions::maskNumber>},
    {"btnarea", SetOption<&ButtonWaitOptions::areaLine>},
    {"btndown", ButtonDown},
    {"transbtn", TransparentHit},
    {"btn0down", SetPressMode<PressMode::PressOutsideIsZero>},
    {"spclclk", SpecialClick},
    {"escoutcursor", EscapeOutCursor},
    {"btntime", ButtonTime<false>},
    {"btntimer", ButtonTime<false>},
    {"btntime2", ButtonTime<true>},
    {"btnwait", ButtonWait},
    {"btnwait2", ButtonWaitKeepingTable},
    {"selectbtnwait", ChoiceButtonWait},
    {"getbtntimer", ButtonTimer},
};

}  // namespace

std::span<const CommandRow> ButtonCommands() { return kCommands; }

}  // namespace velmora
