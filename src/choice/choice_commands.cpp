#include "choice/choice_commands.h"

#include "choice/button_commands.h"
#include "choice/choice_wait.h"
#include "graphics/compose.h"
#include "graphics/run_effect.h"
#include "interp/command_targets.h"
#include "script/label_table.h"
#include "script/readers.h"
#include "text/text_cursor.h"

namespace velmora {
namespace {

struct ChoiceList {
  std::vector<ByteString> texts;
  std::vector<ByteString> labels;
};

// Blanks and line ends between the items are passed over, so a list may
// run over several lines after a comma.
bool TakeItemComma(ScriptState& script) {
  if (!TakeComma(script)) return false;
  SkipBlanksAndLines(script);
  return true;
}

// Pairs of text and label; an item whose text is empty is left out.
ChoiceList ReadChoiceList(EngineState& state) {
  ChoiceList list;
  do {
    ByteString text = ReadStringArgument(state);
    ExpectComma(state.script);
    ByteString label = ReadLabel(state);
    if (text.empty()) continue;
    list.texts.push_back(std::move(text));
    list.labels.push_back(std::move(label));
  } while (TakeItemComma(state.script));
  return list;
}

// The wait on the kept texts; the page is cleared once one is chosen.
// Nothing is chosen (-1) when a reset ended the wait.
int32_t Choose(EngineState& state, const std::vector<ByteString>& texts) {
  const int32_t chosen = RunChoiceWait(state, texts);
  if (chosen >= 0) ClearTextPage(state);
  return chosen;
}

void Select(EngineState& state) {
  const ChoiceList list = ReadChoiceList(state);
  const int32_t chosen = Choose(state, list.texts);
  if (chosen >= 0) JumpToLabel(state, list.labels[static_cast<size_t>(chosen)]);
}

void SelectGosub(EngineState& state) {
  const ChoiceList list = ReadChoiceList(state);
  const int32_t chosen = Choose(state, list.texts);
  if (chosen < 0) return;
  PushGosubReturn(state);
  JumpToLabel(state, list.labels[static_cast<size_t>(chosen)]);
}

void SelectNumber(EngineState& state) {
  const int n = ReadNumericTarget(state, "selnumの第一引数は数値変数です。");
  std::vector<ByteString> texts;
  while (TakeItemComma(state.script)) {
    ByteString text = ReadStringArgument(state);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  const int32_t chosen = Choose(state, texts);
  if (chosen >= 0) NumericVariable(state, n) = chosen;
}

// `csel`: the list goes to the script's own `customsel` routine, with the
// text window in the picture.
void CustomSelect(EngineState& state) {
  ChoiceList list = ReadChoiceList(state);
  state.choices.customTexts = std::move(list.texts);
  state.choices.customLabels = std::move(list.labels);
  state.textWindow.inComposition = true;
  DirtyScreen(state);
  ShowDirtyNow(state);
  JumpToLabel(state, "customsel");
}

// The custom choice's text, or none outside the list.
const ByteString* CustomText(const EngineState& state, int32_t choice) {
  const std::vector<ByteString>& texts = state.choices.customTexts;
  if (choice < 0 || static_cast<size_t>(choice) >= texts.size()) return nullptr;
  return &texts[static_cast<size_t>(choice)];
}

// `cselbtn choice, number, x, y`: as wide as the text, one line high.
void CustomSelectButton(EngineState& state) {
  Button button;
  button.kind = ButtonKind::Choice;
  button.choice = ReadNumber(state);
  ExpectComma(state.script);
  button.number = ReadNumber(state);
  ExpectComma(state.script);
  button.x = ReadNumber(state);
  ExpectComma(state.script);
  button.y = ReadNumber(state);
  const ByteString* text = CustomText(state, button.choice);
  const CellLayout& cells = state.textWindow.cells;
  button.width = text == nullptr ? 0 : static_cast<int32_t>(text->size() / 2) * cells.pitchX;
  button.height = cells.pitchY;
  AddButton(state, std::move(button));
}

void CustomSelectCount(EngineState& state) {
  const int n = ReadNumericTarget(state, "getcselnumの第一引数は数字変数です。");
  NumericVariable(state, n) = static_cast<int32_t>(state.choices.customTexts.size());
}

void CustomSelectText(EngineState& state) {
  const int n = ReadStringTarget(state, "getcselstrの第一引数は文字変数です。");
  ExpectComma(state.script);
  const ByteString* text = CustomText(state, ReadNumber(state));
  StringVariable(state, n) = text == nullptr ? ByteString() : *text;
}

void CustomSelectGoto(EngineState& state) {
  const int32_t choice = ReadNumber(state);
  if (CustomText(state, choice) == nullptr) Fail("エラー", "cselgotoの選択肢番号%dは範囲外です。", choice);
  ClearTextPage(state);
  JumpToLabel(state, state.choices.customLabels[static_cast<size_t>(choice)]);
}

// Whether the statement the innermost call returns to is `csel`: blanks,
// line ends and comment lines before it are passed over.
void NextIsCustomSelect(EngineState& state) {
  const int n = ReadNumericTarget(state, "nextcsel命令の第一パラメータは数字変数です。");
  const std::optional<int32_t> back = state.interp.callStack.Top();
  bool next = false;
  if (back && *back >= 0 && *back < state.script.length) {
    const ScriptState& script = state.script;
    int32_t pos = *back;
    for (;;) {
      while (pos < script.length && (IsBlank(script.At(pos)) || script.At(pos) == '\n')) ++pos;
      if (pos >= script.length || script.At(pos) != ';') break;
      while (pos < script.length && script.At(pos) != '\n') ++pos;
    }
    constexpr std::string_view kWord = "csel";
    int32_t end = pos;
    while (end < script.length && (IsWordStart(script.At(end)) || IsDigit(script.At(end)))) ++end;
    ByteString word(script.buffer, static_cast<size_t>(pos), static_cast<size_t>(end - pos));
    LowerInPlace(word);
    next = word == kWord;
  }
  NumericVariable(state, n) = next ? 1 : 0;
}

constexpr CommandRow kCommands[] = {
    {"select", Select},
    {"selgosub", SelectGosub},
    {"selnum", SelectNumber},
    {"csel", CustomSelect},
    {"cselbtn", CustomSelectButton},
    {"getcselnum", CustomSelectCount},
    {"getcselstr", CustomSelectText},
    {"cselgoto", CustomSelectGoto},
    {"nextcsel", NextIsCustomSelect},
};

}  // namespace

std::span<const CommandRow> ChoiceCommands() { return kCommands; }

}  // namespace velmora
