/*
 * Checks the set of names behind the engine's logs. Names are normalised to upper case with
 * backslashes both when added and when looked up, so spelling variants of one path meet in a
 * single entry. Entries keep the order in which they were added.
 */
#include "script/log_set.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(LogSet, StoresNamesUpperCasedWithBackslashes) {
  LogSet set;
  set.Add("bg/Title.bmp");
  set.Add("*start");
  // The pair 0x95 0x5c has to pass through whole. The slash behind it becomes a backslash and `a`
  // becomes `A`.
  set.Add("\x95\x5c/a");  // a two-byte character with a backslash second byte
  ASSERT_EQ(set.Entries().size(), 3u);
  EXPECT_EQ(set.Entries()[0], "BG\\TITLE.BMP");
  EXPECT_EQ(set.Entries()[1], "*START");
  EXPECT_EQ(set.Entries()[2], "\x95\x5c\\A");
}

TEST(LogSet, AddsANameOnceWhateverItsSpelling) {
  LogSet set;
  for (const char* name : {"bg/a.bmp", "BG\\A.BMP", "Bg/A.bmp", "bg\\a.BMP"}) set.Add(name);
  set.Add("bg/b.bmp");
  ASSERT_EQ(set.Entries().size(), 2u);
  EXPECT_EQ(set.Entries()[1], "BG\\B.BMP");
}

TEST(LogSet, ContainsComparesTheNormalisedNames) {
  LogSet set;
  set.Add("Dir/File.wav");
  struct Case {
    const char* name;
    bool found;
  };
  // Normalising changes case and slashes but nothing else: a missing last letter, a trailing blank
  // or a missing separator makes a different name.
  const Case cases[] = {
      {"dir/file.wav", true},   {"DIR\\FILE.WAV", true}, {"dir/file.wa", false},
      {"dir/file.wav ", false}, {"dirfile.wav", false},  {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(set.Contains(c.name), c.found) << c.name;
}

TEST(LogSet, ClearEmptiesTheSet) {
  LogSet set;
  set.Add("a");
  set.Clear();
  EXPECT_FALSE(set.Contains("a"));
  EXPECT_TRUE(set.Entries().empty());
  set.Add("a");
  EXPECT_EQ(set.Entries().size(), 1u);
}

TEST(LogSet, AFullSetTakesNoMoreNames) {
  LogSet set;
  for (size_t i = 0; i < kLogSetCapacity; ++i) set.Add(Format("n%zu", i));
  // A full set ignores a new name without an error, and the names it already holds can still be
  // found.
  set.Add("one more");
  EXPECT_EQ(set.Entries().size(), kLogSetCapacity);
  EXPECT_TRUE(set.Contains("N9999"));
  EXPECT_FALSE(set.Contains("one more"));
}

}  // namespace
}  // namespace velmora
