// The token readers every command uses for its arguments. Each starts at the
// script position, consumes what it recognises and leaves the position after
// it. "Blank" is space or TAB; LF is a line end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "script/script_state.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

constexpr size_t kMaxWordLength = 254;
constexpr size_t kMaxLiteralLength = 8191;
constexpr int kMaxDigits = 18;
// Elements nest ([…], (…), %…, ?…[…], the string choices) and each level is
// one more call of the readers. Script bytes are untrusted, so nesting is
// bounded far inside what the stack holds and far beyond what scripts write.
constexpr int kMaxReaderNesting = 256;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Before nearly every token, and usually there is no blank: then the position
// is not written at all, so the next reader does not wait for that store.
inline char SkipBlanks(ScriptState& script) {
  const char* const text = script.buffer.data();
  int32_t pos = script.scriptPos;
  if (!IsBlank(text[pos])) return text[pos];
  do {
    ++pos;
  } while (IsBlank(text[pos]));
  script.scriptPos = pos;
  return text[pos];
}

inline char SkipBlanksAndLines(ScriptState& script) {
  while (IsBlank(script.Here()) || script.Here() == '\n') ++script.scriptPos;
  return script.Here();
}

// One level of element nesting while it lives; one level too many is fatal.
class ReaderNesting {
 public:
  explicit ReaderNesting(ScriptState& script);
  ~ReaderNesting() { --script_.readerNesting; }
  ReaderNesting(const ReaderNesting&) = delete;
  ReaderNesting& operator=(const ReaderNesting&) = delete;

 private:
  ScriptState& script_;
};
// The same bound for parentheses, which the expression reader counts itself.
void CheckNestingDepth(int depth);

// Blanks, one comma, blanks; returns the byte after them.
char ExpectComma(ScriptState& script);
// For lists whose length the script decides: consumes a comma when one
// follows on the same line.
inline bool TakeComma(ScriptState& script) {
  if (SkipBlanks(script) != ',') return false;
  ++script.scriptPos;
  return true;
}

// Blanks, a word of letters, `_` and (not first) digits, lower-cased into
// `word`, blanks. Returns the byte after them. An empty word is possible.
char ReadWord(ScriptState& script, ByteString& word);

// Room for the longest word and its terminator.
using WordBuffer = std::array<char, kMaxWordLength + 1>;

namespace detail {
// The kind of each byte within a word, as bits, so that one pass over a word
// finds its end and whether it needs lower-casing.
inline constexpr uint8_t kLowerWordByte = 1;  // a-z and `_`
inline constexpr uint8_t kUpperWordByte = 2;  // A-Z
inline constexpr uint8_t kDigitWordByte = 4;  // 0-9, not as the first byte
inline constexpr std::array<uint8_t, 256> kWordByteKinds = [] {
  std::array<uint8_t, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<size_t>(c)] = kLowerWordByte;
  table['_'] = kLowerWordByte;
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<size_t>(c)] = kUpperWordByte;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = kDigitWordByte;
  return table;
}();
constexpr uint8_t WordByteKind(char c) { return kWordByteKinds[static_cast<unsigned char>(c)]; }

// The word of `length` bytes at `start` lower-cased into `buffer`; fatal when
// it is too long. The position is already after the word.
std::string_view LowerWordInto(ScriptState& script, const char* start, size_t length, WordBuffer& buffer);
}  // namespace detail

// A byte that starts a word: a letter or `_`.
constexpr bool IsWordStart(char c) {
  return (detail::WordByteKind(c) & (detail::kLowerWordByte | detail::kUpperWordByte)) != 0;
}

// ReadWord as the command loop reads every statement's word: no heap string
// is touched. A word written in lower case, as nearly all are, is returned
// where it stands in the script buffer; any other goes through `buffer`. The
// view is valid until the script buffer changes or `buffer` is reused.
inline std::string_view ReadWordView(ScriptState& script, WordBuffer& buffer) {
  const char* const text = script.buffer.data();
  const char* p = text + script.scriptPos;
  while (IsBlank(*p)) ++p;
  const char* const start = p;
  uint8_t kinds = 0;
  // A digit does not start a word; the buffer ends in a NUL, which is no word byte.
  for (uint8_t kind = detail::WordByteKind(*p) & ~detail::kDigitWordByte; kind != 0;
       kind = detail::WordByteKind(*++p)) {
    kinds |= kind;
  }
  const size_t length = static_cast<size_t>(p - start);
  while (IsBlank(*p)) ++p;
  script.scriptPos = static_cast<int32_t>(p - text);
  if ((kinds & detail::kUpperWordByte) == 0 && length <= kMaxWordLength) return {start, length};
  return detail::LowerWordInto(script, start, length, buffer);
}

// A label argument: `*name`, or a string expression whose value is `*name`.
// Returns the name without `*`.
ByteString ReadLabel(EngineState& state);

// `#rrggbb` or a string expression holding it; the value 0xRRGGBB.
int32_t ReadColour(EngineState& state);
// The six hexadecimal digits of a colour after its `#`, red first.
constexpr size_t kColourDigits = 6;
// The value of a hexadecimal digit (either case), or -1 for any other byte.
int HexDigit(char c);
// The value of the colour digits at `from` in the text; none when the text
// ends before them or one is not a hexadecimal digit.
std::optional<int32_t> HexColourAt(std::string_view text, size_t from);
// The value of the colour digits at `digits`; a colour error when one is not
// a hexadecimal digit.
int32_t HexColour(const char* digits);

// Decimal digits of a text buffer from `index` on, which is advanced.
int32_t ReadDigitsAt(const ByteString& text, size_t& index);

// The text between double quotes at the position, and the blanks after it.
void ReadStringLiteral(ScriptState& script, ByteString& out);
// The same text where it stands in the script buffer (a literal has no
// escapes), for readers that append it somewhere without a copy of their own.
std::string_view ReadStringLiteralView(ScriptState& script);

// The value of decimal digits by the C library's atoi rules: leading white
// space, an optional sign, digits up to the first other byte; 32-bit wrap.
int32_t AtoiValue(const char* text);

}  // namespace velmora
