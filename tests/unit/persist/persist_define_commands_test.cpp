#include "persist/persist_define_commands.h"

#include <filesystem>

#include "../define_block_fixture.h"
#include "../script/game_folder.h"

namespace velmora {
namespace {

using PersistDefineTest = DefineBlockFixture;

TEST_F(PersistDefineTest, SaveSettingsAreStored) {
  RunDefineBlock(
      "savenumber 12\n"
      "savename \"＜記録＞\", \"＜読込＞\", \"記録\"\n"
      "loadgosub *AfterLoad\n"
      "autosaveoff : globalon : filelog : labellog\n");
  const PersistSettings& persist = state.persist;
  EXPECT_EQ(persist.saveSlotCount, 12);
  EXPECT_EQ(persist.saveMenuTitle, Sjis("＜記録＞"));
  EXPECT_EQ(persist.loadMenuTitle, Sjis("＜読込＞"));
  EXPECT_EQ(persist.slotWord, Sjis("記録"));
  EXPECT_TRUE(persist.loadGosub);
  EXPECT_EQ(persist.loadGosubLabel, "afterload");
  EXPECT_TRUE(persist.autosaveOff);
  EXPECT_TRUE(persist.globalSaving);
  EXPECT_TRUE(persist.fileLogging);
  EXPECT_TRUE(persist.labelLogging);
}

TEST_F(PersistDefineTest, SavedirMovesAndEmptiesBothLogs) {
  const struct {
    std::string_view script;
    ByteString directory;
  } cases[] = {
      {"savedir \"save\"", "save"},
      {"savedir \"save\\\"", "save"},
      // 表 ends in the byte of a backslash, which is not a separator.
      {"savedir \"表\"", Sjis("表")},
      {"savedir \"\"", ""},
  };
  for (const auto& c : cases) {
    state.fileLog.Add("bg.bmp");
    state.labelLog.Add("start");
    RunDefineBlock(c.script);
    const ByteString prefix = c.directory.empty() ? "" : c.directory + "\\";
    EXPECT_EQ(state.persist.saveDirectory, c.directory) << c.script;
    EXPECT_EQ(state.fileLog.fileName, prefix + "Velmflog.dat") << c.script;
    EXPECT_EQ(state.labelLog.fileName, prefix + "Velmllog.dat") << c.script;
    EXPECT_TRUE(state.fileLog.Entries().empty()) << c.script;
    EXPECT_FALSE(state.labelLog.Contains("start")) << c.script;
  }
}

TEST_F(PersistDefineTest, KidokuskipAllocatesOneBitPerScriptByte) {
  RunDefineBlock("kidokuskip");
  EXPECT_EQ(state.readFlags.bits.size(), static_cast<size_t>(state.script.length / 8));
  EXPECT_FALSE(state.readFlags.bits.empty());
  for (const uint8_t byte : state.readFlags.bits) EXPECT_EQ(byte, 0);
}

TEST_F(PersistDefineTest, KidokuskipReadsTheFileAsFarAsTheBitmapReaches) {
  const struct {
    std::string_view script;
    std::string file;  // kidoku.dat, in the save directory when one is set
    std::string bytes;
  } cases[] = {
      {"kidokuskip", "kidoku.dat", "\xFF\x01\x80"},
      {"kidokuskip", "kidoku.dat", std::string(4096, '\x55')},
      {"savedir \"save\" : kidokuskip", "save/kidoku.dat", "\x0F"},
  };
  for (const auto& c : cases) {
    testing::GameFolder folder;
    std::filesystem::create_directory("save");
    folder.Write(c.file, c.bytes);
    platform::ForgetFolderListings();
    state.persist = PersistSettings{};
    RunDefineBlock(c.script);
    const std::vector<uint8_t>& bits = state.readFlags.bits;
    ASSERT_EQ(bits.size(), static_cast<size_t>(state.script.length / 8)) << c.script;
    for (size_t i = 0; i < bits.size(); ++i) {
      const uint8_t expected = i < c.bytes.size() ? static_cast<uint8_t>(c.bytes[i]) : 0;
      EXPECT_EQ(bits[i], expected) << c.script << " byte " << i;
    }
  }
}

TEST_F(PersistDefineTest, ArgumentErrors) {
  const FailureCase cases[] = {
      {"savename \"a\", \"b\"", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"loadgosub afterload", "構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。"},
      {"savenumber many", "構文エラー", "数字がくるべきところに数字がありません。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
  ExpectFailure("savedir \"" + std::string(256, 'd') + "\"", "エラー", "ディレクトリ名が長すぎます。");
}

}  // namespace
}  // namespace velmora
