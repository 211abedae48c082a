/*
 * Implements the script commands that ask about keys, buttons and the pointer, and those that only
 * leave settings in `state.input` for a later button wait. The query handlers read their target
 * variables from the script, ask the platform layer and store the answer there. The table at the
 * end ties the script's words to the handlers and is handed out for the command map.
 */
#include "input/input_commands.h"

#include "input/key_state.h"
#include "interp/command_targets.h"
#include "platform/key_codes.h"

namespace velmora {
namespace {

constexpr int kJoypadValues = 10;
constexpr const char* kOrdinals[kJoypadValues] = {"一", "ニ", "三", "四", "五", "六", "七", "八", "九", "十"};

void CheckKey(EngineState& state) {
  const int n = ReadNumericTarget(state, "checkの第一引数は数字変数です。");
  ExpectComma(state.script);
  ByteString name;
  ReadString(state, name);
  // An empty name gives 0 without asking about a key; a named key also gives 0 while the window
  // lacks the keyboard focus.
  NumericVariable(state, n) = !name.empty() && KeyHeld(state, KeyCodeOfName(name)) ? 1 : 0;
}

void IsDown(EngineState& state) {
  const int n = ReadNumericTarget(state, "isdownの引数は数字変数です。");
  NumericVariable(state, n) = KeyHeld(state, platform::kKeyLeftButton) ? 1 : 0;
}

// The pointer where the last message put it, even outside the window.
void GetMousePos(EngineState& state) {
  // Both targets are read and checked before either is stored, so a wrong second argument leaves
  // the first variable as it was.
  const int x = ReadNumericTarget(state, "getmouseposの第一引数は数字変数です。");
  ExpectComma(state.script);
  const int y = ReadNumericTarget(state, "getmouseposの第ニ引数は数字変数です。");
  NumericVariable(state, x) = state.platform->MouseX();
  NumericVariable(state, y) = state.platform->MouseY();
}

void MoveMouseCursor(EngineState& state) {
  const int32_t x = ReadNumber(state);
  ExpectComma(state.script);
  const int32_t y = ReadNumber(state);
  state.platform->WarpPointer(x, y);
}

void MinimizeWindow(EngineState& state) { state.platform->MinimizeWindow(); }

void GetMouseOver(EngineState& state) {
  state.input.mouseOverLow = ReadNumber(state);
  ExpectComma(state.script);
  state.input.mouseOverHigh = ReadNumber(state);
}

// No joypad is ever attached: every value reads 0.
void GetJoypad(EngineState& state) {
  for (int k = 0; k < kJoypadValues; ++k) {
    // Commas stand only between targets: none before k = 0, one before each of k = 1 to 9. Each
    // variable is zeroed as soon as it is read.
    if (k > 0) ExpectComma(state.script);
    ExpectTargetMark(state, '%', "getjoypadの第%s引数は数字変数です。", Sjis(kOrdinals[k]));
    NumericVariable(state, ReadNumericVariableNumber(state)) = 0;
  }
}

// The flag is a template argument, so each instance is a plain function that fits the handler
// pointer of a command row.
template <bool KeyReportFlags::*Flag>
void ReportKey(EngineState& state) {
  state.input.keyReports.*Flag = true;
}

constexpr CommandRow kCommands[] = {
    {"checkkey", CheckKey},
    {"isdown", IsDown},
    {"getmousepos", GetMousePos},
    {"movemousecursor", MoveMouseCursor},
    {"minimizewindow", MinimizeWindow},
    {"getmouseover", GetMouseOver},
    {"getjoypad", GetJoypad},
    {"getenter", ReportKey<&KeyReportFlags::enter>},
    {"gettab", ReportKey<&KeyReportFlags::tab>},
    {"getfunction", ReportKey<&KeyReportFlags::function>},
    {"getcursor", ReportKey<&KeyReportFlags::cursor>},
    {"getpage", ReportKey<&KeyReportFlags::page>},
    {"getpageup", ReportKey<&KeyReportFlags::pageUp>},
    {"getinsert", ReportKey<&KeyReportFlags::insert>},
    {"getzxc", ReportKey<&KeyReportFlags::zxc>},
    {"getmclick", ReportKey<&KeyReportFlags::middleClick>},
    {"getskipoff", ReportKey<&KeyReportFlags::skipOff>},
};

}  // namespace

std::span<const CommandRow> InputCommands() { return kCommands; }

}  // namespace velmora
