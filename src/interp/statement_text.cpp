#include "interp/statement_text.h"

#include "interp/command_targets.h"
#include "interp/lua_hook_call.h"
#include "interp/run_script.h"
#include "script/label_table.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/reset_game.h"
#include "text/display_text.h"
#include "text/text_cursor.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

constexpr char kFullWidthSpace[] = "\x81\x40";
constexpr char kFullWidthMinus[] = "\x81\x7C";
constexpr unsigned char kFullWidthDigitLead = 0x82;
constexpr unsigned char kFullWidthZeroTrail = 0x4F;

void AppendFullWidthNumber(ByteString& segment, int32_t value) {
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    segment += kFullWidthMinus;
    magnitude = 0u - magnitude;
  }
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) {
    segment.push_back(static_cast<char>(kFullWidthDigitLead));
    segment.push_back(static_cast<char>(kFullWidthZeroTrail + digits[--count]));
  }
}

// A segment and, for each of its bytes, the script position after its source.
struct Segment {
  ByteString bytes;
  std::vector<int32_t> scriptPositions;

  void NoteSource(int32_t scriptPos) { scriptPositions.resize(bytes.size(), scriptPos); }
};

void HandOver(EngineState& state, Segment& segment) {
  segment.NoteSource(state.script.scriptPos);
  if (const ByteString* hook = FindLuaHook(state, ":text")) {
    CallLuaHook(state, *hook, segment.bytes, "textのコールバックでエラーが発生しました。");
  } else {
    DisplayText(state, segment.bytes, &segment.scriptPositions);
  }
  if (state.startup.systemResetRequested) ResetGame(state);
}

// Pads a paragraph line with full-width spaces to the end of its text line.
void PadToLineEnd(const TextState& text, ByteString& segment) {
  if (text.charactersPerLine <= 0) return;
  const int k = static_cast<int>(segment.size() / 2) % text.charactersPerLine;
  if (k == 0) return;
  for (int i = k; i < text.charactersPerLine; ++i) segment += kFullWidthSpace;
}

// Gathers one segment of display text. Returns false when an inline `@` or
// `\` already handed the segment over.
bool GatherSegment(EngineState& state, Segment& gathered) {
  ScriptState& script = state.script;
  const TextState& text = state.text;
  ByteString& segment = gathered.bytes;
  bool insideBraces = false;
  for (;; gathered.NoteSource(script.scriptPos)) {
    const unsigned char c = script.HereByte();
    if (IsSjisLead(c)) {
      segment.push_back(static_cast<char>(c));
      ++script.scriptPos;
      // A lead byte at the very end of the script has no second byte to take.
      if (script.Here() != '\0') segment.push_back(script.buffer[static_cast<size_t>(script.scriptPos++)]);
      continue;
    }
    if (c == '{' || c == '}') {
      insideBraces = c == '{';
    } else if (c == '\0') {
      return true;
    } else if (c == '\n') {
      if (!text.pagetag) return true;
      PadToLineEnd(text, segment);
      ++script.scriptPos;
      continue;
    } else if (insideBraces) {
      // copied as it stands
    } else if ((c == '@' || c == '\\') && (text.textgosub || text.pagetag)) {
      segment.push_back(static_cast<char>(c));
      ++script.scriptPos;
      HandOver(state, gathered);
      return false;
    } else if (c == '$') {
      ByteString value;
      ReadString(state, value);
      segment += value;
      continue;
    } else if ((c == '%' || c == '?') && !(script.scriptPos >= 2 && script.At(script.scriptPos - 2) == '!')) {
      AppendFullWidthNumber(segment, ReadNumericElement(state));
      continue;
    }
    segment.push_back(static_cast<char>(c));
    ++script.scriptPos;
  }
}

void AppendPageMarks(const TextState& text, ByteString& segment) {
  if (text.linepage) segment.push_back('\\');
  if (text.linepage2) segment.push_back(text.cursorLine < text.linesPerPage - text.linepage2Margin ? '@' : '\\');
}

bool AtLineStart(const ScriptState& script) {
  if (script.scriptPos == 0) return true;
  const char previous = script.At(script.scriptPos - 1);
  return previous == '\n' || previous == '\r';
}

// Runs the pretext routine before a text line in tag mode. Returns true when
// the routine was entered (the line is handled again after it returns).
bool RunPretextStep(EngineState& state) {
  TextState& text = state.text;
  if (text.pretextDone || !text.tagMode || !AtLineStart(state.script)) return false;
  text.currentTag.clear();
  if (const ByteString* hook = FindLuaHook(state, ":tag")) {
    CallLuaHook(state, *hook, "", "タグ処理コールバックでエラーになりました。");
    return false;
  }
  PushGosubReturn(state);
  JumpToLabel(state, text.pretextLabel);
  text.pretextDone = true;
  return true;
}

void RunText0Hook(EngineState& state, const ByteString& hook) {
  ScriptState& script = state.script;
  ByteString line;
  while (script.Here() != '\n' && script.Here() != '\0')
    line.push_back(script.buffer[static_cast<size_t>(script.scriptPos++)]);
  if (script.Here() == '\n') ++script.scriptPos;
  CallLuaHook(state, hook, line, "text0のコールバックでエラーが発生しました。");
  if (state.startup.systemResetRequested) ResetGame(state);
}

// The tag of a tag line: from the bracket at the position to the first `]`.
void RunTagFromBracket(EngineState& state) {
  ScriptState& script = state.script;
  const int32_t bracket = script.scriptPos;
  ByteString tag;
  for (int32_t p = bracket + 1; script.At(p) != ']' && script.At(p) != '\0'; ++p) tag.push_back(script.At(p));
  state.text.currentTag = tag;
  if (const ByteString* hook = FindLuaHook(state, ":tag")) {
    CallLuaHook(state, *hook, tag, "タグ処理コールバックでエラーになりました。");
    script.scriptPos = bracket + static_cast<int32_t>(tag.size()) + 2;
  } else {
    // The pretext routine reads the tag itself and moves the return position past it.
    PushGosubReturn(state);
    JumpToLabel(state, state.text.pretextLabel);
  }
  state.text.pretextDone = true;
}

// `texec2` left the page to be cleared before the next text.
void ClearPendingPage(EngineState& state) {
  if (!state.text.pageClearPending) return;
  state.text.pageClearPending = false;
  ClearTextPage(state);
}

}  // namespace

void RunDisplayText(EngineState& state, bool defineMode) {
  if (RunPretextStep(state)) return;
  if (defineMode) Fail("定義ブロックエラー", "*defineブロックには、表示文はおけません。");
  state.text.pretextDone = false;
  ClearPendingPage(state);
  if (const ByteString* hook = FindLuaHook(state, ":text0")) {
    RunText0Hook(state, *hook);
    return;
  }
  Segment segment;
  if (!GatherSegment(state, segment)) return;
  AppendPageMarks(state.text, segment.bytes);
  HandOver(state, segment);
}

void RunEnglishLine(EngineState& state) {
  ScriptState& script = state.script;
  ++script.scriptPos;
  Segment segment;
  for (char c = script.Here(); c != '\n' && c != '\r' && c != '\0' && c != '@' && c != '\\'; c = script.Here()) {
    segment.bytes.push_back(c);
    segment.NoteSource(++script.scriptPos);
  }
  if (segment.bytes.size() % 2 != 0) segment.bytes.push_back(' ');
  if (script.Here() == '@' || script.Here() == '\\') {
    segment.bytes.push_back(script.Here());
    ++script.scriptPos;
  }
  HandOver(state, segment);
}

void RunTagLine(EngineState& state) {
  ClearPendingPage(state);
  ScriptState& script = state.script;
  if (script.At(script.scriptPos + 1) == '[') ++script.scriptPos;
  RunTagFromBracket(state);
}

void RunBracketedTagLine(EngineState& state) {
  ScriptState& script = state.script;
  ByteString& buffer = script.buffer;
  const auto at = [&](int32_t p) { return static_cast<unsigned char>(buffer[static_cast<size_t>(p)]); };
  buffer[static_cast<size_t>(script.scriptPos)] = '[';
  buffer[static_cast<size_t>(script.scriptPos) + 1] = '[';
  // Walk whole characters, so a trail byte is never taken for a bracket.
  int32_t p = script.scriptPos + 2;
  while (at(p) != 0 && !(at(p) == 0x81 && at(p + 1) == 0x7A)) p += IsSjisLead(at(p)) && at(p + 1) != 0 ? 2 : 1;
  if (at(p) != 0) {
    buffer[static_cast<size_t>(p)] = ']';
    buffer[static_cast<size_t>(p) + 1] = ']';
  }
  // The converted line reads as a doubled tag line: the tag starts after the second bracket.
  ++script.scriptPos;
  RunTagFromBracket(state);
}

}  // namespace velmora
