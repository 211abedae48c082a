#include "interp/control_commands.h"

#include "script/label_table.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/conditions.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

[[noreturn]] void StackError(std::string_view messageUtf8) { Fail("スタックエラー", messageUtf8); }

[[noreturn]] void BadForSyntax() {
  Fail("構文エラー", "for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。");
}

// Continues at a position taken from the call stack. Entries restored from
// save data may be damaged; one outside the script stops at its end.
void ContinueAt(ScriptState& script, int32_t position) {
  script.scriptPos = position >= 0 && position <= script.length ? position : script.length;
}

// To the start of the next line; at the end of the script the position stays on the NUL.
void AdvancePastLine(ScriptState& script) {
  while (script.Here() != '\n' && script.Here() != '\0') ++script.scriptPos;
  if (script.Here() == '\n') ++script.scriptPos;
}

// Finds the statement that is the word `next` and continues after it. Loops
// in between are not counted: the first `next` ends the search.
void SkipForwardToNext(ScriptState& script) {
  ByteString word;
  while (script.Here() != '\0') {
    ReadWord(script, word);
    if (word == "next") return;
    for (char c = script.Here(); c != '\n' && c != ':' && c != '\0'; c = script.Here()) ++script.scriptPos;
    if (script.Here() == '\0') return;
    ++script.scriptPos;
  }
}

constexpr bool LoopFinished(int32_t value, int32_t end, int32_t step) {
  return (value > end && step > 0) || (value < end && step < 0);
}

constexpr int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

void Goto(EngineState& state) { JumpToLabel(state, ReadLabel(state)); }

void Gosub(EngineState& state) {
  CallStack& stack = state.interp.callStack;
  if (stack.Full()) StackError("gosub文のせいでスタックが溢れました。");
  const ByteString label = ReadLabel(state);
  stack.Push(state.script.scriptPos);
  JumpToLabel(state, label);
}

void Return(EngineState& state) {
  ScriptState& script = state.script;
  CallStack& stack = state.interp.callStack;
  if (stack.Empty()) StackError("returnとgosub文が正しく対応していません。");
  const char c = SkipBlanks(script);
  if (c != '\n' && c != ':' && c != ';' && c != '\0') {
    // Leaving a routine for good: its frame goes, execution goes to the label.
    const ByteString label = ReadLabel(state);
    stack.DropTopFrame();
    JumpToLabel(state, label);
    return;
  }
  if (*stack.Top() < 0) {
    StackError("おそらくfor文中からreturnしています。for文中からreturnでループの外に出ないようにしてください。");
  }
  ContinueAt(script, *stack.Pop());
}

void NoReturn(EngineState& state) {
  if (!state.interp.callStack.DropTopFrame()) StackError("noreturnとgosub文が正しく対応していません。");
}

void For(EngineState& state) {
  ScriptState& script = state.script;
  CallStack& stack = state.interp.callStack;
  if (!stack.HasRoom(kLoopFrameSize)) StackError("for文のせいでスタックが溢れました。");
  if (SkipBlanks(script) != '%') BadForSyntax();
  const int variable = ReadNumericVariableNumber(state);
  if (SkipBlanks(script) != '=') BadForSyntax();
  ++script.scriptPos;
  int32_t& value = state.vars.nums[static_cast<size_t>(variable)];
  value = ReadNumber(state);
  ClampToLimits(state.vars);

  ByteString word;
  ReadWord(script, word);
  if (word != "to") BadForSyntax();
  const int32_t end = ReadNumber(state);
  int32_t step = 1;
  // `to` is read in any case, so `step` is too.
  if (const char c = SkipBlanks(script); c == 's' || c == 'S') {
    ReadWord(script, word);
    if (word != "step") BadForSyntax();
    step = ReadNumber(state);
  }

  stack.PushLoopFrame(LoopFrame{variable, end, step, script.scriptPos});
  if (LoopFinished(value, end, step)) {
    stack.DropTopFrame();
    SkipForwardToNext(script);
  }
}

void Next(EngineState& state) {
  CallStack& stack = state.interp.callStack;
  const std::optional<LoopFrame> frame = stack.TopLoopFrame();
  // A restored frame may name no variable; it cannot be a loop of this script.
  if (!frame || frame->variable < 0 || frame->variable >= kVariableCount) {
    StackError("next文とfor文が正しく対応していません。");
  }
  int32_t& value = state.vars.nums[static_cast<size_t>(frame->variable)];
  value = WrappingAdd(value, frame->step);
  ClampToLimits(state.vars);
  if (LoopFinished(value, frame->end, frame->step)) {
    stack.DropTopFrame();
  } else {
    ContinueAt(state.script, frame->bodyPosition);
  }
}

void Break(EngineState& state) {
  ScriptState& script = state.script;
  CallStack& stack = state.interp.callStack;
  if (!stack.TopLoopFrame()) StackError("break文とfor文が正しく対応していません。");
  if (SkipBlanks(script) == '*') {
    const ByteString label = ReadLabel(state);
    stack.DropTopFrame();
    JumpToLabel(state, label);
    return;
  }
  SkipForwardToNext(script);
  stack.DropTopFrame();
}

// The rest of the line runs only when the condition list holds.
void RunRestOfLineWhen(EngineState& state, bool holds) {
  if (!holds) AdvancePastLine(state.script);
}

void If(EngineState& state) { RunRestOfLineWhen(state, ReadConditionList(state, false)); }

void NotIf(EngineState& state) { RunRestOfLineWhen(state, ReadConditionList(state, true)); }

// The scans look at single bytes, so the trail byte 0x7E of a two-byte
// character counts as a jump mark too, as scripts have always relied on.
void JumpForward(EngineState& state) {
  ScriptState& script = state.script;
  int32_t p = script.scriptPos;
  for (; script.At(p) != '~'; ++p) {
    if (script.At(p) == '\0') Fail("エラー", "jumpf命令が~を見つけられませんでした。");
  }
  script.scriptPos = p + 1;
}

void JumpBackward(EngineState& state) {
  ScriptState& script = state.script;
  int32_t p = script.scriptPos;
  for (; script.At(p) != '~'; --p) {
    if (p == 0) Fail("エラー", "jumpb命令が~を見つけられませんでした。");
  }
  script.scriptPos = p + 1;
}

void TableGoto(EngineState& state) {
  ScriptState& script = state.script;
  int32_t index = ReadNumber(state);
  ExpectComma(script);
  for (; index > 0; --index) {
    ReadLabel(state);
    ExpectComma(script);
  }
  JumpToLabel(state, ReadLabel(state));
}

[[noreturn]] void SkipOutOfScript() { Fail("構文エラー", "SKIPがスクリプトの範囲を飛び出しました。"); }

void SkipLinesForward(ScriptState& script, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    while (script.Here() != '\n') {
      if (script.Here() == '\0') SkipOutOfScript();
      ++script.scriptPos;
    }
    ++script.scriptPos;
  }
}

// Back over `count` lines: the result is the start of the line `count` lines
// before the one the position stands in.
void SkipLinesBackward(ScriptState& script, int64_t count) {
  int32_t p = script.scriptPos;
  if (p > 0 && script.At(p) == '\n') --p;  // the line end of the skip statement itself
  // The line of the statement is left first, so one more line end is passed.
  const int64_t lineEnds = 1 + count;
  for (int64_t i = 0; i < lineEnds; ++i) {
    do {
      if (p == 0) SkipOutOfScript();
      --p;
    } while (script.At(p) != '\n');
  }
  script.scriptPos = p + 1;
}

void Skip(EngineState& state) {
  const int32_t lines = ReadNumber(state);
  if (lines > 0) {
    SkipLinesForward(state.script, lines);
  } else if (lines < 0) {
    SkipLinesBackward(state.script, -static_cast<int64_t>(lines));
  }
}

constexpr CommandRow kCommands[] = {
    {"goto", Goto},   {"gosub", Gosub},       {"return", Return},      {"noreturn", NoReturn},
    {"for", For},     {"next", Next},         {"break", Break},        {"if", If},
    {"notif", NotIf}, {"jumpf", JumpForward}, {"jumpb", JumpBackward}, {"tablegoto", TableGoto},
    {"skip", Skip},
};

}  // namespace

std::span<const CommandRow> ControlCommands() { return kCommands; }

}  // namespace velmora
