// The one error path of the engine. Every error it detects ends the run:
// ReportError throws, and the top of the engine composes the report, shows it,
// writes what the run must leave behind and exits.
#pragma once

#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct FatalError {
  ByteString caption;  // Shift-JIS
  ByteString message;  // Shift-JIS, without the location the report adds
  int exitCode = 1;
  bool showLocation = true;  // false for start-up failures outside the script
};

// Errors end the run, so their paths are kept out of the hot code around them.
[[noreturn, gnu::cold]] void ReportError(const ByteString& caption, const ByteString& message);

// The engine's messages are written in UTF-8 here and converted; the
// arguments are Shift-JIS text or numbers.
template <typename... Args>
[[noreturn, gnu::cold, gnu::noinline]] void Fail(std::string_view captionUtf8, std::string_view formatUtf8, const Args&... args) {
  ReportError(Sjis(captionUtf8), Format(Sjis(formatUtf8), args...));
}

}  // namespace velmora
