// The INI reader and the registry-file reader.
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "platform/registry_file.h"

namespace velmora::platform {
namespace {

// Each oddity here backs a case below: padding inside brackets and around values, paired and
// unpaired quotes, a repeated key, a line without an equals sign, and a section that comes back
// later.
constexpr std::string_view kIni =
    "; comment\r\n"
    "top=before any section\r\n"
    "[ Game ]\r\n"
    "  Name = \"Demo\"  \r\n"
    "single='x'\r\n"
    "half=\"y\r\n"
    "same=first\r\n"
    "same=second\r\n"
    "novalue\r\n"
    "[Other]\r\n"
    "name=other\r\n"
    "[game]\r\n"
    "late=found in a second section of the name\r\n";

// Names match in any case, the first of two equal keys wins, and quotes go only as a pair. An
// empty section name does not reach the keys above the first section.
TEST(IniFile, LookupRules) {
  const struct {
    std::string_view section, key;
    std::optional<std::string> value;
  } cases[] = {
      {"GAME", "NAME", "Demo"},          {"game", "single", "x"},
      {"game", "half", "\"y"},           {"game", "same", "first"},
      {"other", "name", "other"},        {"game", "late", "found in a second section of the name"},
      {"game", "missing", std::nullopt}, {"game", "novalue", std::nullopt},
      {"nowhere", "name", std::nullopt}, {"", "top", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindIniValue(kIni, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniFile, AnUnclosedSectionLineAndTrailingBytesAreNoHarm) {
  EXPECT_EQ(FindIniValue("[open\nk=v", "open", "k"), "v");
  // A key with nothing after its equals sign gives an empty string, which callers can tell from
  // the nullopt of a missing key.
  EXPECT_EQ(FindIniValue("[s]\nk=", "s", "k"), "");
  EXPECT_EQ(FindIniValue("[", "", "k"), std::nullopt);
}

constexpr std::string_view kReg =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Velmora]\r\n"
    "\"Path\"=\"C:\\\\Games\\\\\\\"Q\\\"\"\r\n"
    "\"Count\"=dword:0000012c\r\n"
    "@=\"default\"\r\n"
    "\"Binary\"=hex:01,02\r\n"
    "\"BadDword\"=dword:xyz\r\n"
    "\r\n"
    "[HKEY_CURRENT_USERS\\Software\\Velmora]\r\n"
    "\"Other\"=\"not the user's root\"\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Velmora]\r\n"
    "\"Machine\"=\"x\"\r\n";

TEST(RegistryFile, StringAndDwordValues) {
  const auto path = FindRegistryValue(kReg, "software\\VELMORA", "path");
  ASSERT_TRUE(path);
  EXPECT_FALSE(path->dword);
  // Both escapes are undone: a doubled backslash becomes one, and a backslash before a quote
  // leaves the quote.
  EXPECT_EQ(path->data, "C:\\Games\\\"Q\"");
  const auto count = FindRegistryValue(kReg, "\\Software\\Velmora\\", "Count");
  ASSERT_TRUE(count);
  EXPECT_TRUE(count->dword);
  // 0x12c comes back as four raw bytes, lowest first. The explicit length keeps the two zero bytes
  // in the expected string.
  EXPECT_EQ(count->data, std::string("\x2c\x01\0\0", 4));
  EXPECT_EQ(FindRegistryValue(kReg, "Software\\Velmora", "")->data, "default");
}

// The root must match in full, so HKEY_CURRENT_USERS does not count as the user's root, and a
// parent key does not see the values of its subkeys.
TEST(RegistryFile, MissesAndOtherTypes) {
  for (const auto& [key, name] : std::vector<std::pair<std::string, std::string>>{
           {"Software\\Velmora", "Binary"},
           {"Software\\Velmora", "BadDword"},
           {"Software\\Velmora", "Missing"},
           {"Software\\Velmora", "Other"},
           {"Software\\Velmora", "Machine"},
           {"Software", "Path"},
       }) {
    EXPECT_EQ(FindRegistryValue(kReg, key, name), std::nullopt) << name;
  }
}

TEST(RegistryFile, ExportsInUtf16WithTheirMark) {
  const std::u16string text =
      u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\V]\r\n\"Name\"=\"体験版\"\r\n";
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    // Low byte first, as the FF FE mark announces: U+4F53 is written as 53 4F.
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  const auto value = FindRegistryValue(bytes, "Software\\V", "Name");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->data, "体験版");
}

}  // namespace
}  // namespace velmora::platform
