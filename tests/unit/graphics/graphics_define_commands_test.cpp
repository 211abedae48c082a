/*
 * Script text is run as a define block, and the settings it leaves in the engine state are
 * compared with what the commands asked for. Wrong arguments are checked through the caption and
 * message of the error they raise.
 */
#include "graphics/graphics_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

using GraphicsDefineTest = DefineBlockFixture;

TEST_F(GraphicsDefineTest, LayerAndBackgroundSettingsAreStored) {
  // Set before the script runs, so that getbgname has a name to copy into string variable 3.
  state.graphicsSettings.backgroundName = "#102030";
  RunDefineBlock(
      "humanz 300 : windowback : noteraseman\n"
      "bgalia 10, 20, 320, 240\n"
      "getbgname $3\n"
      "createdummy \"dummy.bmp\"\n");
  const GraphicsSettings& s = state.graphicsSettings;
  EXPECT_EQ(s.humanz, 300);
  EXPECT_TRUE(s.windowBack);
  EXPECT_TRUE(s.noteraseman);
  EXPECT_EQ(s.backgroundPlacement.x, 10);
  EXPECT_EQ(s.backgroundPlacement.y, 20);
  EXPECT_EQ(s.backgroundPlacement.width, 320);
  EXPECT_EQ(s.backgroundPlacement.height, 240);
  EXPECT_EQ(state.vars.strs[3], "#102030");
  EXPECT_EQ(s.dummyPictures, std::vector<ByteString>{"dummy.bmp"});
}

TEST_F(GraphicsDefineTest, TransmodeWordsSelectTheDefaultTransparency) {
  const std::pair<std::string_view, TransparencyMode> cases[] = {
      {"transmode copy", TransparencyMode::Copy},
      {"transmode ALPHA", TransparencyMode::Alpha},
      {"transmode copy : transmode leftup", TransparencyMode::LeftUp},
  };
  for (const auto& [script, mode] : cases) {
    // The cases share one state, so each must replace the mode left by the one before. In the last
    // case the later command on the line wins.
    RunDefineBlock(script);
    EXPECT_EQ(state.graphicsSettings.defaultTransparency, mode) << script;
  }
}

// The type decides how many arguments are read: type 1 ends there and leaves the duration at 0,
// type 10 adds a duration, and types 15, 18 and 99 add a duration and an image, which may be a
// joined string. Entries 0 and 1 hold types 0 and 1 without being defined, and entry 6 shows that
// the others stay undefined.
TEST_F(GraphicsDefineTest, EffectReadsWhatItsTypeNeeds) {
  RunDefineBlock(
      "effect 2, 10, 500\n"
      "effect 3, 1\n"
      "effect 4, 15, 800, \"mask.bmp\"\n"
      "effect 5, 18, 300, \"wipe\" + \".bmp\"\n"
      "effect 255, 99, 1000, \"fx.dll/fast\"\n"
      "effectblank 100 : effectcut\n");
  const auto& entries = state.effects.entries;
  EXPECT_EQ(entries[0].type, 0);
  EXPECT_EQ(entries[1].type, 1);
  EXPECT_EQ(entries[2].type, 10);
  EXPECT_EQ(entries[2].duration, 500);
  EXPECT_EQ(entries[3].type, 1);
  EXPECT_EQ(entries[3].duration, 0);
  EXPECT_EQ(entries[4].image, "mask.bmp");
  EXPECT_EQ(entries[4].duration, 800);
  EXPECT_EQ(entries[5].image, "wipe.bmp");
  EXPECT_EQ(entries[255].image, "fx.dll/fast");
  EXPECT_EQ(entries[6].type, kUndefinedEffect);
  EXPECT_EQ(state.effects.blankTime, 100);
  EXPECT_TRUE(state.effects.cutWhileSkipping);
}

TEST_F(GraphicsDefineTest, ArgumentErrors) {
  // Effect numbers 1 and 256 lie just outside the range 2 to 255. An argument that is left out is
  // reported as a missing comma, and type 15 without its image fails that way too.
  const FailureCase cases[] = {
      {"humanz 1000", "エラー", "humanz指定が範囲外です。"},
      {"humanz -1", "エラー", "humanz指定が範囲外です。"},
      {"effect 1, 10, 500", "パラメータエラー", "effect命令の第一パラメータは2～255です。"},
      {"effect 256, 10, 500", "パラメータエラー", "effect命令の第一パラメータは2～255です。"},
      {"effect 2, 10", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"effect 2, 15, 500", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"getbgname %0", "構文エラー", "getbgnameの第一引数は文字変数です。"},
      {"getbgname $4096", "エラー", "文字列変数番号が範囲外です。"},
      {"bgalia 0, 0, 640", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"transmode none", "エラー", "transmodeの引数はleftup、copy、alphaのいずれかです。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
}

}  // namespace
}  // namespace velmora
