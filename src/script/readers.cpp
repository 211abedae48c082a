/*
 * Turns the bytes at the script position into words, labels, colours, literals and numbers. The
 * script readers share the script buffer and `scriptPos`: they scan ahead, then store the new
 * position for the next reader. They rely on the NUL after the script to end their scans, so few
 * of them test a length. A malformed token goes to Fail, and several readers first move the
 * position to the offending byte.
 */
#include "script/readers.h"

#include <algorithm>
#include <array>

#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int32_t> HexColourAt(std::string_view text, size_t from) {
  // Subtracting from the size, after `from` is known to lie inside it, cannot wrap, whereas `from
  // + kColourDigits` could for a huge `from`.
  if (from > text.size() || text.size() - from < kColourDigits) return std::nullopt;
  int32_t value = 0;
  for (const char c : text.substr(from, kColourDigits)) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

int32_t HexColour(const char* digits) {
  // The first byte that is not a digit ends the look, so a NUL stops it
  // before the end of a short text.
  size_t length = 0;
  while (length < kColourDigits && HexDigit(digits[length]) >= 0) ++length;
  // Fewer than six digits make HexColourAt return none, so "12g456" is looked at for two digits
  // only and ends in the error below.
  if (const std::optional<int32_t> value = HexColourAt({digits, length}, 0)) return *value;
  Fail("構文エラー", "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。");
}

ReaderNesting::ReaderNesting(ScriptState& script) : script_(script) {
  // Checked before the count is raised: a constructor left by an exception gets no destructor
  // call, so the level would never be taken back.
  CheckNestingDepth(script_.readerNesting + 1);
  ++script_.readerNesting;
}

void CheckNestingDepth(int depth) {
  if (depth > kMaxReaderNesting) Fail("エラー", "式の入れ子が深すぎます。");
}

namespace {

// Out of line, so that ExpectComma needs no stack frame for the report.
[[noreturn, gnu::cold, gnu::noinline]] void FailMissingComma() {
  Fail("構文エラー", "コンマが必要なところにコンマが有りません。");
}

}  // namespace

// Between nearly all arguments: one pass with the position in a register.
char ExpectComma(ScriptState& script) {
  const char* const text = script.buffer.data();
  int32_t pos = script.scriptPos;
  while (IsBlank(text[pos])) ++pos;
  if (text[pos] != ',') {
    // The scan ran on a local copy, so the position is stored here to stand at the byte found
    // instead of the comma.
    script.scriptPos = pos;
    FailMissingComma();
  }
  do {
    ++pos;
  } while (IsBlank(text[pos]));
  script.scriptPos = pos;
  return text[pos];
}

namespace detail {

std::string_view LowerWordInto(ScriptState& script, const char* start, size_t length, WordBuffer& buffer) {
  // The word is cut to what the buffer holds before the length is judged, so the error can quote
  // its first 254 bytes.
  const size_t kept = std::min(length, kMaxWordLength);
  for (size_t i = 0; i < kept; ++i) buffer[i] = LowerAscii(start[i]);
  buffer[kept] = '\0';
  if (length > kMaxWordLength) {
    // Reported where the first byte too many stands.
    script.scriptPos = static_cast<int32_t>(start - script.buffer.data() + kMaxWordLength);
    Fail("命令エラー", "長すぎるトークンです:%s", ByteString(buffer.data(), kept));
  }
  return {buffer.data(), kept};
}

}  // namespace detail

char ReadWord(ScriptState& script, ByteString& word) {
  WordBuffer buffer;
  word = ReadWordView(script, buffer);
  return script.Here();
}

ByteString ReadLabel(EngineState& state) {
  ScriptState& script = state.script;
  const char c = SkipBlanks(script);
  if (c == '$' || c == '"') {
    ByteString value;
    ReadString(state, value);
    if (value.empty() || value[0] != '*') {
      Fail("実行時エラー",
           "ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*ではありません。");
    }
    // A name taken from a string keeps its case, while one written after `*` is lower-cased by
    // ReadWord.
    return value.substr(1);
  }
  if (c != '*') Fail("構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。");
  ++script.scriptPos;
  ByteString name;
  ReadWord(script, name);
  return name;
}

int32_t ReadColour(EngineState& state) {
  ScriptState& script = state.script;
  if (script.Here() == '#') {
    const int32_t value = HexColour(script.HerePtr() + 1);
    // The `#` and its six digits; blanks after them are left for the next reader.
    script.scriptPos += 7;
    return value;
  }
  ByteString text;
  ReadString(state, text);
  // Padding to seven bytes keeps `c_str() + 1` inside the string even when the value is empty; the
  // NULs then end the digit look and give the colour error.
  text.resize(std::max<size_t>(text.size(), 7), '\0');
  return HexColour(text.c_str() + 1);
}

int32_t ReadDigitsAt(const ByteString& text, size_t& index) {
  const size_t start = index;
  while (index < text.size() && IsDigit(text[index])) {
    // Tested only when another digit follows, so 18 digits pass and the 19th is fatal. Without any
    // digit the index stays put and the value is 0.
    if (index - start == kMaxDigits) Fail("構文エラー", "数字が長すぎます。:%s", text.substr(start, index - start));
    ++index;
  }
  return AtoiValue(text.substr(start, index - start).c_str());
}

namespace {

// The literal reader's reports, out of line for the same reason.
[[noreturn, gnu::cold, gnu::noinline]] void FailLineEndInLiteral() { Fail("構文エラー", "文字列中に改行が有ります。"); }

[[noreturn, gnu::cold, gnu::noinline]] void FailLiteralTooLong(const char* text) {
  Fail("構文エラー", "文字列が長すぎます。:%s", ByteString(text, kMaxLiteralLength));
}

}  // namespace

std::string_view ReadStringLiteralView(ScriptState& script) {
  const char* const text = script.buffer.data();
  const int32_t start = script.scriptPos + 1;  // after the opening quote
  const char* const first = text + start;
  const char* p = first;
  while (*p != '"' && *p != '\n' && *p != '\0') ++p;
  const size_t length = static_cast<size_t>(p - first);
  if (length > kMaxLiteralLength) {
    script.scriptPos = start + static_cast<int32_t>(kMaxLiteralLength);
    FailLiteralTooLong(first);
  }
  script.scriptPos = static_cast<int32_t>(p - text);
  // The end of the script counts as an unterminated line.
  if (*p != '"') FailLineEndInLiteral();
  // Steps over the closing quote. The view stays on the script buffer, so it must be used before
  // that buffer changes.
  ++script.scriptPos;
  SkipBlanks(script);
  return {first, length};
}

void ReadStringLiteral(ScriptState& script, ByteString& out) { out = ReadStringLiteralView(script); }

int32_t AtoiValue(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967295" becomes -1,
  // and "-1" is formed as 0 - 1.
  uint32_t value = 0;
  while (IsDigit(*text)) value = value * 10u + static_cast<uint32_t>(*text++ - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace velmora
