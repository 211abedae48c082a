// The engine's string: Shift-JIS bytes, always NUL-terminated, never null.
// std::string gives exactly that (plus a terminator it keeps itself), compares
// by unsigned byte values and copies deeply, so it serves as the type directly.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace velmora {

using ByteString = std::string;

// Lets hash maps keyed by ByteString be searched with a string_view.
struct ByteStringHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The byte tests of the platform's Shift-JIS text, for the engine as well.
using platform::IsSjisLead;
using platform::LowerAscii;
using platform::UpperAscii;

// Lower-cases A-Z in place; every other byte, including both bytes of a
// two-byte character, is left as it is.
void LowerInPlace(ByteString& text);

// A Shift-JIS string from UTF-8 source text. The engine's own messages are
// written in UTF-8 in the sources and converted once where they are used.
ByteString Sjis(std::string_view utf8);

// printf-style formatting of Shift-JIS text. Shift-JIS trail bytes are never
// '%', so a converted format string formats safely. ByteString arguments are
// passed as their bytes.
ByteString FormatRaw(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace detail {
inline const char* FormatArg(const ByteString& s) { return s.c_str(); }
inline const char* FormatArg(const char* s) { return s; }
template <typename T>
T FormatArg(T value) {
  return value;
}
}  // namespace detail

template <typename... Args>
ByteString Format(const ByteString& format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return format;
  } else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    return FormatRaw(format.c_str(), detail::FormatArg(args)...);
#pragma GCC diagnostic pop
  }
}

}  // namespace velmora
