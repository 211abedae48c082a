/*
 * Runs short define-block scripts and checks what they leave in the archive state: enabled flag,
 * prefix byte count, folders and registrations. Settings survive from one block to the next within
 * a test, which some cases rely on and others undo by resetting the state.
 */
#include <gtest/gtest.h>

#include "archive/archive_names.h"
#include "archive_fixture.h"

namespace velmora {
namespace {

using ArchiveCommandsTest = DefineBlockFixture;

TEST_F(ArchiveCommandsTest, VlaCommandsEnableArchivesAndSetPrefixBytes) {
  // The prefix counts combine: vl2 gives 1, vl3 gives 2, both give 3, and a later vla leaves the 2
  // of vl3 in place.
  const std::pair<std::string_view, uint32_t> cases[] = {
      {"vla", 0}, {"vl2", 1}, {"vl3", 2}, {"vl2\nvl3", 3}, {"vl3\nvla", 2}};
  for (const auto& [script, prefix] : cases) {
    // Without the reset, the count of an earlier case would leak into the next.
    state.archive = ArchiveState{};
    RunDefineBlock(script);
    EXPECT_TRUE(state.archive.vlaEnabled) << script;
    EXPECT_EQ(state.archive.VlaPrefixBytes(), prefix) << script;
  }
  state.archive = ArchiveState{};
  RunDefineBlock("");
  EXPECT_FALSE(state.archive.vlaEnabled);
}

TEST_F(ArchiveCommandsTest, FoldersLoseOneTrailingBackslash) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(vladir "data\")", "data"}, {R"(vladir "data\\")", "data\\"}, {R"(vladir "a\b")", "a\\b"},
      {R"(vladir "")", ""},          {R"(vladir "表")", "表"},  // its second byte is 0x5C, and stays
      {R"(vladir "表\")", "表"},
  };
  for (const auto& [script, folder] : cases) {
    // Each vladir replaces the folder set by the previous case, so no reset is needed.
    RunDefineBlock(script);
    EXPECT_EQ(state.archive.archiveFolder, Sjis(folder)) << script;
  }
  RunDefineBlock(R"(addvladir "extra\")");
  EXPECT_EQ(state.archive.extraArchiveFolder, "extra");
  RunDefineBlock(R"(vladir "data\")");
  EXPECT_EQ(VlaArchivePath(state.archive.archiveFolder, 0), "data\\arc.vla");
  EXPECT_EQ(VlaArchivePath(state.archive.archiveFolder, 1), "data\\arc1.vla");
  // An empty folder adds no separator, and archive 0 above carries no digit.
  EXPECT_EQ(VlaArchivePath("", 9), "arc9.vla");
}

TEST_F(ArchiveCommandsTest, FolderLengthLimits) {
  const std::string longest(255, 'd');
  RunDefineBlock("vladir \"" + longest + "\"\naddvladir \"" + longest + "\"");
  EXPECT_EQ(state.archive.archiveFolder, longest);
  EXPECT_EQ(state.archive.extraArchiveFolder, longest);
  // 256 bytes is one too many; the two commands report it in different words.
  ExpectFailure("vladir \"" + longest + "x\"", "エラー", "ディレクトリが長すぎます。");
  ExpectFailure("addvladir \"" + longest + "x\"", "エラー", "ディレクトリ名が長すぎます");
}

TEST_F(ArchiveCommandsTest, ArcRegistersLowerCasedUpToFifty) {
  RunDefineBlock(R"(arc "Data.SAR|Plugins\VLUNARC.DLL")");
  ASSERT_EQ(state.archive.arcRegistrations.size(), 1u);
  EXPECT_EQ(state.archive.arcRegistrations[0], "data.sar|plugins\\vlunarc.dll");
  std::string fifty;
  // 49 more join the one registered above, reaching exactly 50; the next must fail.
  for (int i = 1; i < 50; ++i) fifty += "arc \"a" + std::to_string(i) + ".sar|vlunarc.dll\"\n";
  RunDefineBlock(fifty);
  EXPECT_EQ(state.archive.arcRegistrations.size(), 50u);
  ExpectFailure(R"(arc "one-too-many|vlunarc.dll")", "エラー", "SPI設定が多すぎます。");
}

}  // namespace
}  // namespace velmora
