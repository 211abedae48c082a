#include "interp/string_commands.h"

#include "interp/command_targets.h"

namespace velmora {
namespace {

constexpr char kFullWidthMinus[] = "\x81\x7C";
constexpr char kFullWidthDigitLead = '\x82';
constexpr unsigned char kFullWidthZeroTrail = 0x4F;

void Len(EngineState& state) {
  const int n = ReadNumericTarget(state, "lenの第一引数は数字変数です。");
  ExpectComma(state.script);
  NumericVariable(state, n) = static_cast<int32_t>(ReadStringArgument(state).size());
}

// Bytes start … start + count − 1; a two-byte character may be cut. A
// negative start or count counts as 0.
void Mid(EngineState& state) {
  const int n = ReadStringTarget(state, "midの第一引数は文字変数です。");
  ExpectComma(state.script);
  const ByteString text = ReadStringArgument(state);
  ExpectComma(state.script);
  const size_t start = static_cast<size_t>(std::max(ReadNumber(state), 0));
  ExpectComma(state.script);
  const size_t count = static_cast<size_t>(std::max(ReadNumber(state), 0));
  StringVariable(state, n) = start > text.size() ? ByteString() : text.substr(start, count);
}

void Cmp(EngineState& state) {
  const int n = ReadNumericTarget(state, "cmpの第一引数は数字変数です。");
  ExpectComma(state.script);
  const ByteString first = ReadStringArgument(state);
  ExpectComma(state.script);
  const int order = first.compare(ReadStringArgument(state));
  NumericVariable(state, n) = order < 0 ? -1 : order > 0 ? 1 : 0;
}

void Itoa(EngineState& state) {
  const int n = ReadStringTarget(state, "itoaの第一引数は文字変数です。");
  ExpectComma(state.script);
  StringVariable(state, n) = FormatRaw("%d", ReadNumber(state));
}

// The decimal text in full-width characters, "－" before a negative number.
void Itoa2(EngineState& state) {
  const int n = ReadStringTarget(state, "itoaの第一引数は文字変数です。");
  ExpectComma(state.script);
  const ByteString digits = FormatRaw("%d", ReadNumber(state));
  ByteString text;
  for (const char c : digits) {
    if (c == '-') {
      text += kFullWidthMinus;
    } else {
      text.push_back(kFullWidthDigitLead);
      text.push_back(static_cast<char>(kFullWidthZeroTrail + (c - '0')));
    }
  }
  StringVariable(state, n) = std::move(text);
}

void Atoi(EngineState& state) {
  const int n = ReadNumericTarget(state, "atoiの第一引数は数字変数です。");
  ExpectComma(state.script);
  NumericVariable(state, n) = AtoiValue(ReadStringArgument(state).c_str());
}

// The piece of `text` from `offset` up to the next separator byte or the end;
// `offset` moves past the separator. A two-byte character is taken whole and
// never matches the separator.
ByteString NextPiece(const ByteString& text, size_t& offset, char separator) {
  const size_t start = offset;
  while (offset < text.size() && text[offset] != separator) {
    offset += IsSjisLead(static_cast<unsigned char>(text[offset])) ? 2 : 1;
  }
  offset = std::min(offset, text.size());
  ByteString piece = text.substr(start, offset - start);
  if (offset < text.size()) ++offset;
  return piece;
}

// The targets of split: each `%` or `$` receives the next piece, a `%` as
// the atoi value of it. Pieces run out into empty ones.
void SplitInto(EngineState& state, const ByteString& text, char separator) {
  size_t offset = 0;
  for (;;) {
    const char mark = SkipBlanks(state.script);
    if (mark == '$') {
      const int n = ReadStringVariableNumber(state);
      StringVariable(state, n) = NextPiece(text, offset, separator);
    } else if (mark == '%') {
      const int n = ReadNumericVariableNumber(state);
      NumericVariable(state, n) = AtoiValue(NextPiece(text, offset, separator).c_str());
    } else {
      Fail("エラー", "splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）");
    }
    if (SkipBlanks(state.script) != ',') return;
    ExpectComma(state.script);
  }
}

char ReadSeparator(EngineState& state) {
  const ByteString separator = ReadStringArgument(state);
  if (separator.size() != 1) Fail("エラー", "splitの分割文字は一文字です");
  return separator[0];
}

void Split(EngineState& state) {
  const ByteString text = ReadStringArgument(state);
  ExpectComma(state.script);
  const char separator = ReadSeparator(state);
  ExpectComma(state.script);
  SplitInto(state, text, separator);
}

// As split; the number after the separator does not change the pieces.
void SplitNum(EngineState& state) {
  const ByteString text = ReadStringArgument(state);
  ExpectComma(state.script);
  const char separator = ReadSeparator(state);
  ExpectComma(state.script);
  ReadNumber(state);
  ExpectComma(state.script);
  SplitInto(state, text, separator);
}

constexpr CommandRow kCommands[] = {
    {"len", Len},     {"mid", Mid},   {"cmp", Cmp},     {"itoa", Itoa},
    {"itoa2", Itoa2}, {"atoi", Atoi}, {"split", Split}, {"splitnum", SplitNum},
};

}  // namespace

std::span<const CommandRow> StringCommands() { return kCommands; }

}  // namespace velmora
