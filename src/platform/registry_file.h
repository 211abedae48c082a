// Values below HKEY_CURRENT_USER, read from registry files in the text export
// format ("Windows Registry Editor Version 5.00", `[HKEY_CURRENT_USER\...]`
// sections, `"name"="text"`, `@="text"` and `"name"=dword:0000002a` lines).
// A player gives a game the values its installer would have written with
// two such files: "registry.reg" in the game folder, then
// "velmora/registry.reg" in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config); the game's file is asked first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

constexpr std::string_view kGameRegistryFile = "registry.reg";
constexpr size_t kMaxRegistryDataBytes = 255;

struct RegistryValue {
  bool dword = false;  // else text
  std::string data;    // text: UTF-8; dword: its four little-endian bytes
};

// A value of registry export text (UTF-16 with its byte-order mark, as
// exported, else UTF-8, else Shift-JIS) under `keyPath` below HKEY_CURRENT_USER; the names are
// UTF-8 and compared without regard to ASCII case. Nothing for a missing key
// or value, or a value of another type.
std::optional<RegistryValue> FindRegistryValue(std::string_view exportText, std::string_view keyPath,
                                               std::string_view valueName);

// The value as the game sees it, read into a text buffer: Shift-JIS key path
// and name in, Shift-JIS text out (a dword as its bytes), up to the first NUL
// and at most 255 bytes; empty when no registry file holds it.
std::string ReadUserRegistryValue(std::string_view keyPathSjis, std::string_view valueNameSjis);

}  // namespace velmora::platform
