// Conversion between the engine's Shift-JIS text (code page 932) and UTF-8,
// used only at the edges: fonts, file names, message boxes, dumps, transcripts.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// Bytes that are no valid Shift-JIS become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);
// Characters with no Shift-JIS form become '?'.
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace velmora::platform
