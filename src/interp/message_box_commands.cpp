/*
 * Script commands that show a modal message box or set the window title. Each reads its arguments
 * in script order, and the Shift-JIS text is turned into UTF-8 for the platform. The yes/no and
 * OK/cancel commands share one template, which stores the answer as 1 or 0 in a numeric variable.
 */
#include "interp/command_targets.h"
#include "interp/system_commands.h"
#include "platform/text_encoding.h"

namespace velmora {
namespace {

// The window's timer duties pause while the modal box is open.
bool AskWithBox(EngineState& state, const ByteString& text, const ByteString& caption,
                platform::MessageBoxButtons buttons) {
  platform::Platform& platform = *state.platform;
  platform.StopTimer(kWindowTimer);
  // The platform takes the caption first, while scripts give the text first.
  const platform::MessageBoxResult answer = platform.ShowMessageBox(
      platform::SjisToUtf8(caption), platform::SjisToUtf8(text), buttons, platform::MessageBoxIcon::None);
  platform.StartTimer(kWindowTimer, kWindowTimerPeriodMs);
  return platform::IsPositiveAnswer(answer);
}

void MesBox(EngineState& state) {
  const ByteString text = ReadStringArgument(state);
  ExpectComma(state.script);
  const ByteString caption = ReadStringArgument(state);
  // With only an OK button there is nothing to tell apart, so the answer is dropped.
  AskWithBox(state, text, caption, platform::MessageBoxButtons::Ok);
}

template <platform::MessageBoxButtons kButtons>
void QuestionBox(EngineState& state, std::string_view targetMessage) {
  // The target comes first in the script, but only its number is kept here; the variable is
  // written once the box has closed.
  const int n = ReadNumericTarget(state, targetMessage);
  ExpectComma(state.script);
  const ByteString text = ReadStringArgument(state);
  ExpectComma(state.script);
  const ByteString caption = ReadStringArgument(state);
  NumericVariable(state, n) = AskWithBox(state, text, caption, kButtons) ? 1 : 0;
}

void YesNoBox(EngineState& state) {
  QuestionBox<platform::MessageBoxButtons::YesNo>(state, "yesnoboxの引数は数字変数です。");
}

void OkCancelBox(EngineState& state) {
  QuestionBox<platform::MessageBoxButtons::OkCancel>(state, "okcancelboxの引数は数字変数です。");
}

void Caption(EngineState& state) { state.platform->SetWindowTitle(platform::SjisToUtf8(ReadStringArgument(state))); }

constexpr CommandRow kCommands[] = {
    {"mesbox", MesBox},
    {"yesnobox", YesNoBox},
    {"okcancelbox", OkCancelBox},
    {"caption", Caption},
};

}  // namespace

std::span<const CommandRow> MessageBoxCommands() { return kCommands; }

}  // namespace velmora
