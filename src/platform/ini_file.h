// Values of INI files, looked up by the rules games expect of them: section
// and key compared without regard to ASCII case, the first match wins, the
// value is cut to 255 bytes, and a missing file, section or key gives the
// default (the empty string).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

constexpr size_t kMaxIniValueBytes = 255;

// The value of `key` in `section` of INI text (Shift-JIS bytes as stored),
// blanks around it and one pair of enclosing quotes removed; nothing when
// the section or the key is missing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key);

// The value from the named file (an engine name, resolved like every file),
// cut to 255 bytes without splitting a two-byte character; empty when missing.
std::string ReadIniValue(std::string_view fileName, std::string_view section, std::string_view key);

}  // namespace velmora::platform
