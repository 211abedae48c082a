// The first argument of a variable command: a variable of the kind the
// command stores into, checked by its mark before anything is read.
#pragma once

#include <string_view>

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {

// Most commands report a wrong mark as a syntax error; a few under the plain
// error caption.
constexpr std::string_view kTargetSyntaxCaption = "構文エラー";

// Skips blanks; the byte there must be `mark`, otherwise the command's own
// syntax error.
template <typename... Args>
void ExpectTargetMark(EngineState& state, char mark, std::string_view messageUtf8, const Args&... args) {
  if (SkipBlanks(state.script) != mark) Fail(kTargetSyntaxCaption, messageUtf8, args...);
}

// `%` and its checked variable number; a wrong mark is the command's error
// under `captionUtf8`.
inline int ReadNumericTarget(EngineState& state, std::string_view messageUtf8,
                             std::string_view captionUtf8 = kTargetSyntaxCaption) {
  if (SkipBlanks(state.script) != '%') Fail(captionUtf8, messageUtf8);
  return ReadNumericVariableNumber(state);
}

// `$` and its checked variable number.
inline int ReadStringTarget(EngineState& state, std::string_view messageUtf8) {
  ExpectTargetMark(state, '$', messageUtf8);
  return ReadStringVariableNumber(state);
}

inline ByteString ReadStringArgument(EngineState& state) {
  ByteString value;
  ReadString(state, value);
  return value;
}

// A subroutine call's return position, the script position now; a full
// stack is the gosub overflow error.
inline void PushGosubReturn(EngineState& state) {
  if (!state.interp.callStack.Push(state.script.scriptPos))
    Fail("スタックエラー", "gosub文のせいでスタックが溢れました。");
}

inline int32_t& NumericVariable(EngineState& state, int n) { return state.vars.nums[static_cast<size_t>(n)]; }
inline ByteString& StringVariable(EngineState& state, int n) { return state.vars.strs[static_cast<size_t>(n)]; }

}  // namespace velmora
