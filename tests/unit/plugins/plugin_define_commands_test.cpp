/*
 * Runs `setlayer` commands in a define block and checks the layer table they leave in the engine
 * state, then the failures of bad arguments. Good lines are read back field by field, while bad
 * ones are matched by caption and message.
 */
#include "plugin/plugin_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

using PluginDefineTest = DefineBlockFixture;

TEST_F(PluginDefineTest, SetlayerSplitsLibraryAndParameterAtTheFirstSlash) {
  RunDefineBlock(
      "setlayer 0, 100, \"snow.dll/a/b\"\n"
      "setlayer 31, 0, \"rain.dll\"\n"
      "setlayer 5, 50, \"old.dll/x\" : setlayer 5, 60, \"new.dll/\"\n");
  // Layers 0 and 31 are the two ends of the accepted range. Layer 5 is set twice on one line, and
  // the second command replaces library, interval and parameter alike.
  const auto& layers = state.layers.layers;
  EXPECT_TRUE(layers[0].registered);
  EXPECT_EQ(layers[0].interval, 100);
  EXPECT_EQ(layers[0].library, "snow.dll");
  EXPECT_EQ(layers[0].parameter, "a/b");
  EXPECT_EQ(layers[31].library, "rain.dll");
  EXPECT_EQ(layers[31].parameter, "");
  EXPECT_EQ(layers[5].library, "new.dll");
  EXPECT_EQ(layers[5].interval, 60);
  EXPECT_EQ(layers[5].parameter, "");
  EXPECT_FALSE(layers[1].registered);
}

TEST_F(PluginDefineTest, ArgumentErrors) {
  const FailureCase cases[] = {
      {"setlayer 32, 100, \"a.dll\"", "エラー", "レイヤ番号が不正です"},
      {"setlayer -1, 100, \"a.dll\"", "エラー", "レイヤ番号が不正です"},
      {"setlayer 0, 100", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"setlayer 0, 100, 5", "構文エラー", "文字列が来るべきところに文字列がありません。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
  // 256 characters before the slash are too many for a library name, whatever parameter follows.
  const std::string longName(256, 'a');
  ExpectFailure("setlayer 0, 1, \"" + longName + "/x\"", "エラー", "DLL名が長すぎます");
}

}  // namespace
}  // namespace velmora
