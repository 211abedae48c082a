#include "choice/choice_commands.h"

#include "choice/choice_wait.h"
#include "interp/command_targets.h"
#include "script/label_table.h"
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
  if (SkipBlanks(script) != ',') return false;
  ++script.scriptPos;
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
  CallStack& stack = state.interp.callStack;
  if (stack.Full()) Fail("スタックエラー", "gosub文のせいでスタックが溢れました。");
  stack.Push(static_cast<int32_t>(state.script.scriptPos));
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

constexpr CommandRow kCommands[] = {
    {"select", Select},
    {"selgosub", SelectGosub},
    {"selnum", SelectNumber},
};

}  // namespace

std::span<const CommandRow> ChoiceCommands() { return kCommands; }

}  // namespace velmora
