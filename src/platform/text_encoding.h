// Conversion between the engine's Shift-JIS text (code page 932) and UTF-8,
// used only at the edges: fonts, file names, message boxes, dumps, transcripts.
#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// A byte that opens a two-byte Shift-JIS character; every scan of Shift-JIS
// text takes the byte after it along, whatever that byte is ('\\' included).
constexpr bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The case of ASCII letters; every other byte stays as it is.
constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Bytes that are no valid Shift-JIS become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);
// Characters with no Shift-JIS form become '?'.
std::string Utf8ToSjis(std::string_view utf8);
// Little-endian UTF-16 (a byte-order mark is not expected); a lone half of a
// surrogate pair becomes U+FFFD.
std::string Utf16leToUtf8(std::string_view utf16le);

}  // namespace velmora::platform
