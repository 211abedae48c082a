/*
 * Looks up one value in INI text by a single pass over its lines, remembering only whether the
 * current section is the wanted one. ReadIniValue adds the file access and the length limit on top
 * of FindIniValue, which returns the value uncut.
 */
#include "platform/ini_file.h"

#include "platform/byte_text.h"
#include "platform/files.h"

namespace velmora::platform {
namespace {

std::string_view WithoutQuotes(std::string_view value) {
  // The size check keeps a lone quote from counting as both its opening and closing mark.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::string_view wantedSection = Trim(section);
  const std::string_view wantedKey = Trim(key);
  bool inSection = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // In "[abc]" the bracket closes at index 4, so the name is 3 characters long; without a
      // closing bracket it runs to the end of the line.
      const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
      inSection = SameIgnoringAsciiCase(name, wantedSection);
      continue;
    }
    const size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    // Only the first '=' separates, so "a=b=c" gives "b=c" for key a.
    if (SameIgnoringAsciiCase(Trim(line.substr(0, equals)), wantedKey)) {
      return std::string(WithoutQuotes(Trim(line.substr(equals + 1))));
    }
  }
  return std::nullopt;
}

std::string ReadIniValue(std::string_view fileName, std::string_view section, std::string_view key) {
  const std::optional<std::string> text = ReadWholeFile(fileName);
  if (!text) return {};
  return CutWithoutSplitting(FindIniValue(*text, section, key).value_or(std::string()), kMaxIniValueBytes);
}

}  // namespace velmora::platform
