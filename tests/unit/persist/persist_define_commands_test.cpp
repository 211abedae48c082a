/*
 * Runs define blocks that configure saving and logging, then compares the resulting settings, log
 * names and read-flag bitmap. `savedir` has effects beyond its own setting: it renames and empties
 * both logs and decides where a later `kidokuskip` looks for its file, so the order of those two
 * commands matters. The bitmap tests must also allow for bits that the main loop sets while the
 * define block is still running.
 */
#include "persist/persist_define_commands.h"

#include <filesystem>

#include "../define_block_fixture.h"
#include "../script/game_folder.h"

namespace velmora {
namespace {

using PersistDefineTest = DefineBlockFixture;

TEST_F(PersistDefineTest, SaveSettingsAreStored) {
  // Commands may be separated by line ends or by colons. The label is stored without its asterisk
  // and in lower case.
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
    // Both logs are filled again in each round, so that finding them empty proves this `savedir`
    // cleared them.
    state.fileLog.Add("bg.bmp");
    state.labelLog.Add("start");
    RunDefineBlock(c.script);
    // An empty directory adds no separator: the name is `Velmflog.dat`, while "save" gives
    // `save\Velmflog.dat`.
    const ByteString prefix = c.directory.empty() ? "" : c.directory + "\\";
    EXPECT_EQ(state.persist.saveDirectory, c.directory) << c.script;
    EXPECT_EQ(state.fileLog.fileName, prefix + "Velmflog.dat") << c.script;
    EXPECT_EQ(state.labelLog.fileName, prefix + "Velmllog.dat") << c.script;
    EXPECT_TRUE(state.fileLog.Entries().empty()) << c.script;
    EXPECT_FALSE(state.labelLog.Contains("start")) << c.script;
  }
}

// The main loop marks the steps it takes once the bitmap exists: the line
// end after `kidokuskip` and the `game` statement.
std::vector<uint8_t> WithDefineBlockMarks(std::vector<uint8_t> bits, const ScriptState& script) {
  const std::string_view text(script.buffer.data(), static_cast<size_t>(script.length));
  // `kidokuskip` has ten letters, so adding 10 gives the position just after it.
  for (const size_t p : {text.find("kidokuskip") + 10, text.find("game")}) {
    // Bits run from the low end of each byte: position 19 is bit 3 of byte 2. The bitmap size is
    // the length divided by 8, rounded down, so the last few positions may have no bit. With 45
    // script bytes there are 5 bitmap bytes, and position 41 is left out.
    if (p / 8 < bits.size()) bits[p / 8] |= static_cast<uint8_t>(1u << (p % 8));
  }
  return bits;
}

TEST_F(PersistDefineTest, KidokuskipAllocatesOneBitPerScriptByte) {
  RunDefineBlock("kidokuskip");
  EXPECT_EQ(state.readFlags.bits.size(), static_cast<size_t>(state.script.length / 8));
  EXPECT_FALSE(state.readFlags.bits.empty());
  // With no file to read, every bit other than the marks must be clear.
  const std::vector<uint8_t> unread(state.readFlags.bits.size(), 0);
  EXPECT_EQ(state.readFlags.bits, WithDefineBlockMarks(unread, state.script));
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
    // A folder for each case keeps an earlier kidoku.dat from being picked up.
    testing::GameFolder folder;
    std::filesystem::create_directory("save");
    folder.Write(c.file, c.bytes);
    platform::ForgetFolderListings();
    // Clears the save directory and other settings carried over from the previous round.
    state.persist = PersistSettings{};
    RunDefineBlock(c.script);
    const std::vector<uint8_t>& bits = state.readFlags.bits;
    ASSERT_EQ(bits.size(), static_cast<size_t>(state.script.length / 8)) << c.script;
    std::vector<uint8_t> fromFile(bits.size(), 0);
    // Copies up to the shorter of the two: a three-byte file leaves the remaining flags clear, and
    // the excess of the 4096-byte file is ignored.
    for (size_t i = 0; i < bits.size() && i < c.bytes.size(); ++i) fromFile[i] = static_cast<uint8_t>(c.bytes[i]);
    EXPECT_EQ(bits, WithDefineBlockMarks(fromFile, state.script)) << c.script;
  }
}

TEST_F(PersistDefineTest, ArgumentErrors) {
  // `savename` takes three texts, so giving two fails at the missing comma; `loadgosub` insists on
  // the asterisk of a label.
  const FailureCase cases[] = {
      {"savename \"a\", \"b\"", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"loadgosub afterload", "構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。"},
      {"savenumber many", "構文エラー", "数字がくるべきところに数字がありません。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
  // A name of 256 bytes is already over the limit.
  ExpectFailure("savedir \"" + std::string(256, 'd') + "\"", "エラー", "ディレクトリ名が長すぎます。");
}

}  // namespace
}  // namespace velmora
