// Small helpers for Shift-JIS byte text at the platform edge.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Equal when only the case of ASCII letters differs. In Shift-JIS text the
// second byte of a two-byte character is compared exactly; UTF-8 text
// (`shiftJis` false) has no such pairs, so every byte is taken alone.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b, bool shiftJis = true);

// Without the blanks (spaces, tabs, carriage returns) at either end.
std::string_view Trim(std::string_view text);

// The first `maxBytes` bytes at most, without half of a two-byte character.
std::string CutWithoutSplitting(std::string text, size_t maxBytes);

}  // namespace velmora::platform
