/*
 * Looks up single values in registry export text and gives them to the game as Shift-JIS bytes.
 * ReadUserRegistryValue converts the names to UTF-8 and goes through the two files in order;
 * FindRegistryValue converts a file to UTF-8 and walks its lines, remembering whether the current
 * section is the wanted key. Comparison is done in UTF-8 throughout, and only the text finally
 * found is converted back.
 */
#include "platform/registry_file.h"

#include <charconv>
#include <cstdlib>

#include "platform/byte_text.h"
#include "platform/files.h"
#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

constexpr std::string_view kUserRoot = "HKEY_CURRENT_USER";
// The byte-order mark of little-endian UTF-16.
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Strips both ends, so `\Software\Game\` and `Software\Game` name the same key.
std::string_view WithoutBackslashes(std::string_view path) {
  while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

// The key path of a section line below HKEY_CURRENT_USER, or nothing.
std::optional<std::string_view> UserKeyOfSection(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') return std::nullopt;
  std::string_view path = line.substr(1, line.size() - 2);
  // The root must open the section, so `[-HKEY_CURRENT_USER\...]`, which marks a key for deletion
  // in this format, is not taken for the key.
  if (path.size() < kUserRoot.size() || !SameIgnoringAsciiCase(path.substr(0, kUserRoot.size()), kUserRoot)) {
    return std::nullopt;
  }
  path.remove_prefix(kUserRoot.size());
  // The root name has to end here or be followed by a backslash; `HKEY_CURRENT_USERS` shares the
  // prefix but is another name.
  if (!path.empty() && path.front() != '\\') return std::nullopt;
  return WithoutBackslashes(path);
}

// A quoted text at the start of `text` with its escapes (\\ and \") undone;
// `text` moves past the closing quote. Nothing when it is not closed.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // The character after a backslash is taken as it is, so an escaped quote does not close the
      // text: `"C:\\Game"` gives `C:\Game`.
      out.push_back(text[++i]);
    } else if (text[i] == '"') {
      text.remove_prefix(i + 1);
      return out;
    } else {
      out.push_back(text[i]);
    }
  }
  // `text` has not been moved at this point, so the caller still holds the whole line.
  return std::nullopt;
}

std::optional<RegistryValue> Dword(std::string_view hex) {
  uint32_t value = 0;
  hex = Trim(hex);
  const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // One to eight hex digits fit 32 bits, and the parse must reach the last of them: `2a` passes,
  // `2g` stops early and is refused.
  if (hex.empty() || hex.size() > 8 || ec != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
  RegistryValue dword{.dword = true, .data = {}};
  // Lowest byte first: 0000002a becomes the bytes 2A 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) dword.data.push_back(static_cast<char>((value >> shift) & 0xFF));
  return dword;
}

// The value of a `name=data` line when its name is `wanted`.
std::optional<RegistryValue> ValueOfLine(std::string_view line, std::string_view wanted, bool& matched) {
  std::string name;
  // The `@` line holds the key's default value. `name` stays empty for it, so a lookup with an
  // empty value name finds it.
  if (!line.empty() && line.front() == '@') {
    line.remove_prefix(1);
  } else if (auto quoted = TakeQuoted(line)) {
    name = std::move(*quoted);
  } else {
    return std::nullopt;
  }
  line = Trim(line);
  if (line.empty() || line.front() != '=' || !SameIgnoringAsciiCase(name, wanted)) return std::nullopt;
  // Set before the data is read, so the caller can tell a value of an unusable type from a line
  // with another name.
  matched = true;
  line = Trim(line.substr(1));
  if (line.starts_with("dword:")) return Dword(line.substr(6));
  std::optional<std::string> text = TakeQuoted(line);
  if (!text) return std::nullopt;
  return RegistryValue{.dword = false, .data = std::move(*text)};
}

// Tests the byte pattern: a lead byte announces the length and the bytes after it must be
// continuation bytes. The Shift-JIS pair 82 A0 fails at once, as 82 can't lead.
bool IsUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// Exports are UTF-16 with a byte-order mark; a file written by hand may be
// UTF-8, or Shift-JIS as older exports of a Japanese system are.
std::string AsUtf8(std::string_view bytes) {
  if (bytes.starts_with(kUtf16Mark)) return Utf16leToUtf8(bytes.substr(kUtf16Mark.size()));
  if (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  // Plain ASCII passes the test and is the same in both encodings.
  return IsUtf8(bytes) ? std::string(bytes) : SjisToUtf8(bytes);
}

std::string UserConfigurationFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path is accepted; a relative one falls through to HOME.
  if (config != nullptr && *config == '/') return std::string(config) + "/velmora/registry.reg";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::string(home) + "/.config/velmora/registry.reg";
}

}  // namespace

std::optional<RegistryValue> FindRegistryValue(std::string_view exportText, std::string_view keyPath,
                                               std::string_view valueName) {
  const std::string text = AsUtf8(exportText);
  // `rest` and the lines cut from it are views into `text`, which has to live as long as the loop.
  std::string_view rest = text;
  const std::string_view wantedKey = WithoutBackslashes(keyPath);
  bool inKey = false;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, end));
    // A last line without a newline is still handled: `end` is npos then, the line takes all that
    // is left and `rest` becomes empty.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.starts_with("[")) {
      const std::optional<std::string_view> key = UserKeyOfSection(line);
      // Decided anew at each section line, so a key that appears in several sections is searched
      // in all of them until the name matches.
      inKey = key && SameIgnoringAsciiCase(*key, wantedKey);
      continue;
    }
    if (!inKey) continue;
    bool matched = false;
    std::optional<RegistryValue> value = ValueOfLine(line, valueName, matched);
    // The first line with the name settles the lookup, even when its data could not be used and
    // the result is nothing.
    if (matched) return value;
  }
  return std::nullopt;
}

std::string ReadUserRegistryValue(std::string_view keyPathSjis, std::string_view valueNameSjis) {
  const std::string keyPath = SjisToUtf8(keyPathSjis);
  const std::string valueName = SjisToUtf8(valueNameSjis);
  for (const std::string& file : {std::string(kGameRegistryFile), UserConfigurationFile()}) {
    if (file.empty()) continue;
    const std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) continue;
    const std::optional<RegistryValue> value = FindRegistryValue(*bytes, keyPath, valueName);
    // A value of an unusable type counts as not found here, so the next file is still asked.
    if (!value) continue;
    // A dword is raw bytes and must not go through the text conversion.
    std::string sjis = value->dword ? value->data : Utf8ToSjis(value->data);
    // Without a NUL, find gives npos and min keeps the full size. The dword 0000002a shrinks to
    // the single byte 2A, and a dword of zero to an empty string.
    sjis.resize(std::min(sjis.find('\0'), sjis.size()));
    return CutWithoutSplitting(std::move(sjis), kMaxRegistryDataBytes);
  }
  return {};
}

}  // namespace velmora::platform
