#include "interp/parameter_commands.h"

#include "interp/command_targets.h"

namespace velmora {
namespace {

// The return position on top of the call stack: the caller's arguments (a
// user command) or the tag line (the pretext routine).
int32_t CallerPosition(const EngineState& state, std::string_view commandName) {
  const std::optional<int32_t> top = state.interp.callStack.Top();
  // A loop frame, or no frame at all: no command has passed anything here.
  if (!top || *top < 0 || static_cast<size_t>(*top) >= state.script.buffer.size()) {
    Fail("スタックエラー", "%sを呼び出した命令が見つかりません。", ByteString(commandName));
  }
  return *top;
}

// Runs a reader at the caller's position `at`, which moves on with it, then
// goes back to the command's own position. An error stops at the caller's
// position, so the report names the argument at fault.
template <typename Reader>
auto ReadAt(EngineState& state, int32_t& at, Reader reader) {
  const int32_t own = state.script.scriptPos;
  state.script.scriptPos = at;
  auto value = reader();
  at = state.script.scriptPos;
  state.script.scriptPos = own;
  return value;
}

// A string argument, or a label written as one (stored with its `*`).
ByteString ReadStringParameter(EngineState& state) {
  ByteString value;
  if (SkipBlanks(state.script) == '*') {
    value.push_back('*');
    value += ReadLabel(state);
  } else {
    ReadString(state, value);
  }
  return value;
}

// i%n or s%n: the number of the variable the caller passed, not its value.
int ReadPassedVariableNumber(EngineState& state, char kind) {
  const char mark = SkipBlanks(state.script);
  if (kind == 'i') {
    if (mark != '%') Fail("エラー", "数字変数があるべきところで数字変数がありません");
    return ReadNumericVariableNumber(state);
  }
  if (mark != '$') Fail("エラー", "文字変数があるべきところで数字変数がありません");
  return ReadStringVariableNumber(state);
}

void ReadParameter(EngineState& state, int32_t& at) {
  const char c = SkipBlanks(state.script);
  if (c == '$') {
    const int n = ReadStringVariableNumber(state);
    StringVariable(state, n) = ReadAt(state, at, [&] { return ReadStringParameter(state); });
  } else if (c == '%') {
    const int n = ReadNumericVariableNumber(state);
    NumericVariable(state, n) = ReadAt(state, at, [&] { return ReadNumber(state); });
  } else if ((c == 'i' || c == 's') && state.script.At(state.script.scriptPos + 1) == '%') {
    ++state.script.scriptPos;
    const int n = ReadNumericVariableNumber(state);
    NumericVariable(state, n) = ReadAt(state, at, [&] { return ReadPassedVariableNumber(state, c); });
  } else {
    Fail("エラー", "getparam指定が間違っています。");
  }
}

// Each target takes the caller's next argument; return then continues after
// the last argument read.
void GetParam(EngineState& state) {
  int32_t at = CallerPosition(state, "getparam");
  for (;;) {
    ReadParameter(state, at);
    if (SkipBlanks(state.script) != ',') break;
    ExpectComma(state.script);
    ReadAt(state, at, [&] { return ExpectComma(state.script); });
  }
  state.interp.callStack.ReplaceTop(at);
}

// A field of the tag: the bytes up to the next `/`, `]` or NUL.
ByteString ReadTagText(ScriptState& script) {
  SkipBlanks(script);
  ByteString text;
  for (char c = script.Here(); c != '/' && c != ']' && c != '\0'; c = script.Here()) {
    const bool lead = IsSjisLead(static_cast<unsigned char>(c)) && script.At(script.scriptPos + 1) != '\0';
    text.append(script.HerePtr(), lead ? 2 : 1);
    script.scriptPos += lead ? 2 : 1;
  }
  return text;
}

void ReadTagField(EngineState& state, int32_t& at, bool inTag) {
  const char c = SkipBlanks(state.script);
  if (c == '$') {
    const int n = ReadStringVariableNumber(state);
    StringVariable(state, n) = inTag ? ReadAt(state, at, [&] { return ReadTagText(state.script); }) : ByteString();
  } else if (c == '%') {
    const int n = ReadNumericVariableNumber(state);
    NumericVariable(state, n) = inTag ? ReadAt(state, at, [&] { return ReadNumericElement(state); }) : 0;
  } else {
    Fail("エラー", "gettag指定が間違っています。");
  }
}

// Steps from one field to the next; false when the tag has ended there.
bool NextTagField(ScriptState& script) {
  const char c = SkipBlanks(script);
  if (c == ']' || c == '\0') return false;
  ++script.scriptPos;  // the `/`
  SkipBlanks(script);
  return true;
}

// Reads the fields of the tag line saved on the call stack. Return then
// continues after the closing brackets, or at the first field left unread,
// which is shown as text.
void GetTag(EngineState& state) {
  int32_t at = CallerPosition(state, "gettag");
  bool inTag = state.script.At(at) == '[';
  if (inTag) ++at;
  for (;;) {
    ReadTagField(state, at, inTag);
    if (SkipBlanks(state.script) != ',') break;
    ExpectComma(state.script);
    if (inTag) inTag = ReadAt(state, at, [&] { return NextTagField(state.script); });
  }
  while (state.script.At(at) == ']') ++at;
  state.interp.callStack.ReplaceTop(at);
}

constexpr CommandRow kCommands[] = {
    {"getparam", GetParam},
    {"gettag", GetTag},
};

}  // namespace

std::span<const CommandRow> ParameterCommands() { return kCommands; }

}  // namespace velmora
