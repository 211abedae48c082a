// The token readers every command uses for its arguments. Each starts at the
// script position, consumes what it recognises and leaves the position after
// it. "Blank" is space or TAB; LF is a line end.
#pragma once

#include <cstdint>

#include "script/script_state.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

constexpr size_t kMaxWordLength = 254;
constexpr size_t kMaxLiteralLength = 8191;
constexpr int kMaxDigits = 18;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline char SkipBlanks(ScriptState& script) {
  while (IsBlank(script.Here())) ++script.scriptPos;
  return script.Here();
}

inline char SkipBlanksAndLines(ScriptState& script) {
  while (IsBlank(script.Here()) || script.Here() == '\n') ++script.scriptPos;
  return script.Here();
}

// Blanks, one comma, blanks; returns the byte after them.
char ExpectComma(ScriptState& script);

// Blanks, a word of letters, `_` and (not first) digits, lower-cased into
// `word`, blanks. Returns the byte after them. An empty word is possible.
char ReadWord(ScriptState& script, ByteString& word);

// A label argument: `*name`, or a string expression whose value is `*name`.
// Returns the name without `*`.
ByteString ReadLabel(EngineState& state);

// `#rrggbb` or a string expression holding it; the value 0xRRGGBB.
int32_t ReadColour(EngineState& state);

// Decimal digits of a text buffer from `index` on, which is advanced.
int32_t ReadDigitsAt(const ByteString& text, size_t& index);

// The text between double quotes at the position, and the blanks after it.
void ReadStringLiteral(ScriptState& script, ByteString& out);

// The value of decimal digits by the C library's atoi rules: leading white
// space, an optional sign, digits up to the first other byte; 32-bit wrap.
int32_t AtoiValue(const char* text);

}  // namespace velmora
