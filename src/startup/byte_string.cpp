/*
 * Lower-cases, converts and formats the engine's byte strings.
 */
#include "startup/byte_string.h"

#include <cstdarg>

#include "platform/text_encoding.h"

namespace velmora {

void LowerInPlace(ByteString& text) {
  for (char& c : text) c = LowerAscii(c);
}

ByteString Sjis(std::string_view utf8) { return platform::Utf8ToSjis(utf8); }

ByteString FormatRaw(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up the argument list it is given, so it gets a copy and the original
  // remains for the writing pass.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  ByteString result;
  if (length > 0) {
    result.resize(static_cast<size_t>(length));
    std::vsnprintf(result.data(), result.size() + 1, format, args);
  }
  va_end(args);
  return result;
}

}  // namespace velmora
