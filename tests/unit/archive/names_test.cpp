/*
 * Checks how names become lookup keys, archive paths and names for temporary copies, with tables
 * of input and result. The key for VLA lookups turns slashes into backslashes and lower-cases,
 * while the VL2 key keeps slashes and is cut to 255 bytes. Normalising works on single bytes, but
 * splitting a path takes two-byte characters whole.
 */
#include <gtest/gtest.h>

#include "archive/archive_names.h"
#include "startup/byte_string.h"

namespace velmora {
namespace {

TEST(ArchiveNames, NormalisationTouchesEveryByte) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"BG/Room.BMP", "bg\\room.bmp"},
      {"a\\B/c", "a\\b\\c"},
      {"\x83\x41", "\x83\x61"},  // the second byte of a two-byte character is lower-cased too
      {"\x95\x5C/", "\x95\x5C\\"},
      {"\xFC\x5A", "\xFC\x7A"},
      {"", ""},
  };
  for (const auto& [name, normalised] : cases) EXPECT_EQ(NormaliseArchiveName(name), normalised) << name;
}

TEST(ArchiveNames, Vl2KeysLowerCaseAndCut) {
  EXPECT_EQ(Vl2LookupKey("BG/A.BMP"), "bg/a.bmp");
  EXPECT_EQ(Vl2LookupKey(std::string(300, 'X')), std::string(255, 'x'));
}

TEST(ArchiveNames, ArchivePaths) {
  // Number 0 adds no digit to a VLA name, whereas VL2 numbers are padded to two digits.
  EXPECT_EQ(VlaArchivePath("", 0), "arc.vla");
  EXPECT_EQ(VlaArchivePath("", 7), "arc7.vla");
  EXPECT_EQ(VlaArchivePath("data", 0), "data\\arc.vla");
  EXPECT_EQ(VlaArchivePath("data", 9), "data\\arc9.vla");
  EXPECT_EQ(Vl2ArchivePath(0), "00.vl2");
  EXPECT_EQ(Vl2ArchivePath(42), "42.vl2");
}

TEST(ArchiveNames, LastPathElementTakesTwoByteCharactersWhole) {
  const ByteString omote = Sjis("表");  // 0x95 0x5C
  // The last case ends in a lead byte with no second byte; it is returned as it is.
  const std::pair<ByteString, ByteString> cases[] = {
      {"a\\b\\c.bmp", "c.bmp"},
      {"a/b", "b"},
      {omote + ".bmp", omote + ".bmp"},
      {"dir\\" + omote + "\\x" + omote, "x" + omote},
      {"plain", "plain"},
      {"ends\\", ""},
      {"lead\\\x81", "\x81"},
  };
  for (const auto& [name, element] : cases) EXPECT_EQ(LastPathElement(name), element) << name;
}

TEST(ArchiveNames, CopyNamesThatCouldLeaveTheFolderAreRefused) {
  const ByteString omote = Sjis("表");
  // The rule looks at the last element alone. Two dots in a row are refused even inside a name, as
  // in "b..c", while ".." in the folders before it does no harm because they are dropped.
  const std::pair<ByteString, std::optional<ByteString>> cases[] = {
      {"..", std::nullopt},
      {"a\\..", std::nullopt},
      {"a/...", std::nullopt},
      {"x\\b..c", std::nullopt},
      {".", std::nullopt},
      {"x\\", std::nullopt},
      {"", std::nullopt},
      {"..\\..\\etc\\passwd", "passwd"},  // only the last element is used
      {"\\abs\\path.bmp", "path.bmp"},
      {"C:\\x.bmp", "x.bmp"},
      {omote + ".bmp", omote + ".bmp"},
      {"d\\" + omote + "..", std::nullopt},
  };
  for (const auto& [name, copy] : cases) {
    const auto safe = SafeCopyName(name);
    EXPECT_EQ(safe ? std::optional<ByteString>(*safe) : std::nullopt, copy) << name;
  }
}

}  // namespace
}  // namespace velmora
