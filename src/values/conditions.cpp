#include "values/conditions.h"

#include "script/label_table.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

enum class Comparison : uint8_t { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
enum class Connective : uint8_t { None, And, Or };

[[noreturn]] void BadCondition() { Fail("エラー", "if条件式が間違っています。"); }

Comparison ReadComparison(ScriptState& script) {
  const char c = SkipBlanks(script);
  const char next = script.At(script.scriptPos + 1);
  const auto take = [&](int bytes, Comparison comparison) {
    script.scriptPos += bytes;
    return comparison;
  };
  switch (c) {
    case '=':
      return take(next == '=' ? 2 : 1, Comparison::Equal);
    case '!':
      if (next != '=') BadCondition();
      return take(2, Comparison::NotEqual);
    case '<':
      if (next == '=') return take(2, Comparison::LessOrEqual);
      if (next == '>') return take(2, Comparison::NotEqual);
      return take(1, Comparison::Less);
    case '>':
      return take(next == '=' ? 2 : 1, next == '=' ? Comparison::GreaterOrEqual : Comparison::Greater);
    default:
      BadCondition();
  }
}

// `order` is negative, 0 or positive as the left side is smaller, equal or larger.
bool Holds(Comparison comparison, int order) {
  switch (comparison) {
    case Comparison::Equal:
      return order == 0;
    case Comparison::NotEqual:
      return order != 0;
    case Comparison::Less:
      return order < 0;
    case Comparison::LessOrEqual:
      return order <= 0;
    case Comparison::Greater:
      return order > 0;
    case Comparison::GreaterOrEqual:
      return order >= 0;
  }
  return false;
}

// fchk "file" or lchk *label; the word's first byte is a lower-case f or l.
bool ReadLogCheck(EngineState& state) {
  ByteString word;
  ReadWord(state.script, word);
  const bool file = word == "fchk";
  if (!file && word != "lchk") BadCondition();
  // The logs describe the game being played, which has not started yet.
  if (state.interp.defineMode) {
    if (file) Fail("エラー", "fchk条件式は、定義ブロックでは使えません。");
    Fail("エラー", "lchk条件式は、定義ブロックでは使えません。");
  }
  if (!file) return IsInLabelLog(state, ReadLabel(state));
  ByteString name;
  ReadString(state, name);
  return state.fileLog.Contains(name);
}

bool ReadCondition(EngineState& state) {
  const char c = SkipBlanks(state.script);
  if (c == 'f' || c == 'l') return ReadLogCheck(state);
  if (c == '$' || c == '"') {
    ByteString left, right;
    ReadString(state, left);
    const Comparison comparison = ReadComparison(state.script);
    ReadString(state, right);
    return Holds(comparison, left.compare(right));
  }
  const int32_t left = ReadNumber(state);
  const Comparison comparison = ReadComparison(state.script);
  const int32_t right = ReadNumber(state);
  return Holds(comparison, left < right ? -1 : left > right ? 1 : 0);
}

// Reads `&`, `&&`, `|` or `||` when one stands at the position.
Connective ReadConnective(ScriptState& script) {
  const char c = SkipBlanks(script);
  if (c != '&' && c != '|') return Connective::None;
  ++script.scriptPos;
  if (script.Here() == c) ++script.scriptPos;
  return c == '&' ? Connective::And : Connective::Or;
}

}  // namespace

// With `&` the list holds while every condition does and reading stops at the
// first that fails; with `|` every condition is read and one suffices. notif
// negates each condition before it is combined, so `notif a | b` holds when
// a or b fails.
bool ReadConditionList(EngineState& state, bool negated) {
  Connective joinedBy = Connective::None;
  bool anyHeld = false;
  bool allHeld = true;
  for (;;) {
    const bool holds = ReadCondition(state) != negated;
    anyHeld = anyHeld || holds;
    allHeld = allHeld && holds;
    const Connective next = ReadConnective(state.script);
    if (next == Connective::None) break;
    if (joinedBy != Connective::None && next != joinedBy) Fail("エラー", "&と|は混在させないでください。");
    joinedBy = next;
    if (joinedBy == Connective::And && !allHeld) return false;
  }
  return joinedBy == Connective::Or ? anyHeld : allHeld;
}

}  // namespace velmora
