#include "script/readers.h"

#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

constexpr bool IsWordByte(char c, bool first) {
  return (c >= 'a' && c <= 'z') || c == '_' || (!first && IsDigit(c));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int32_t HexColour(const char* digits) {
  int32_t value = 0;
  for (int i = 0; i < 6; ++i) {
    const int digit = HexDigit(digits[i]);
    if (digit < 0) {
      Fail("構文エラー", "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。");
    }
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

char ExpectComma(ScriptState& script) {
  if (SkipBlanks(script) != ',') Fail("構文エラー", "コンマが必要なところにコンマが有りません。");
  ++script.scriptPos;
  return SkipBlanks(script);
}

char ReadWord(ScriptState& script, ByteString& word) {
  word.clear();
  SkipBlanks(script);
  for (;;) {
    const char c = LowerAscii(script.Here());
    if (!IsWordByte(c, word.empty())) break;
    if (word.size() == kMaxWordLength) {
      Fail("命令エラー", "長すぎるトークンです:%s", word);
    }
    word.push_back(c);
    ++script.scriptPos;
  }
  return SkipBlanks(script);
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
    script.scriptPos += 7;
    return value;
  }
  ByteString text;
  ReadString(state, text);
  text.resize(std::max<size_t>(text.size(), 7), '\0');
  return HexColour(text.c_str() + 1);
}

int32_t ReadDigitsAt(const ByteString& text, size_t& index) {
  const size_t start = index;
  while (index < text.size() && IsDigit(text[index])) {
    if (index - start == kMaxDigits) Fail("構文エラー", "数字が長すぎます。:%s", text.substr(start, index - start));
    ++index;
  }
  return AtoiValue(text.substr(start, index - start).c_str());
}

void ReadStringLiteral(ScriptState& script, ByteString& out) {
  out.clear();
  ++script.scriptPos;  // the opening quote
  for (;;) {
    const char c = script.Here();
    if (c == '"') break;
    if (c == '\n') Fail("構文エラー", "文字列中に改行が有ります。");
    // The end of the script counts as an unterminated line.
    if (c == '\0') Fail("構文エラー", "文字列中に改行が有ります。");
    if (out.size() == kMaxLiteralLength) Fail("構文エラー", "文字列が長すぎます。:%s", out);
    out.push_back(c);
    ++script.scriptPos;
  }
  ++script.scriptPos;
  SkipBlanks(script);
}

int32_t AtoiValue(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint32_t value = 0;
  while (IsDigit(*text)) value = value * 10u + static_cast<uint32_t>(*text++ - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace velmora
