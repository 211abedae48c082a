/*
 * Runs define blocks that set up the right click, the choice colours and the menu window, and
 * compares the settings left in state.choice with the script. The fixture gives each block a new
 * script but keeps state.choice, so a test that runs several blocks must clear it itself where the
 * earlier settings matter.
 */
#include "choice/choice_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

using ChoiceDefineTest = DefineBlockFixture;

TEST_F(ChoiceDefineTest, ButtonAndChoiceLookIsStored) {
  // One colour stands bare and the other in quotes, and both forms are read. Red is the high byte:
  // #ff0000 becomes 0xFF0000.
  RunDefineBlock("btnnowindowerase\nselectcolor #ff0000, \"#00ff00\"");
  EXPECT_TRUE(state.choice.buttonWaitsKeepWindow);
  EXPECT_EQ(state.choice.choiceOnColour, 0xFF0000);
  EXPECT_EQ(state.choice.choiceOffColour, 0x00FF00);
}

TEST_F(ChoiceDefineTest, EachRightClickCommandSetsItsMode) {
  const struct {
    std::string_view script;
    RightClickMode mode;
  } cases[] = {
      {"rlookback", RightClickMode::Lookback},        {"roff", RightClickMode::Off},
      {"rgosub *menu", RightClickMode::Subroutine},   {"rmenu \"セーブ\", save", RightClickMode::Menu},
      {"roff : rlookback", RightClickMode::Lookback},
  };
  for (const auto& c : cases) {
    // Without this the mode of the case before would stay, and a command that did nothing could
    // pass unnoticed. The last case holds two commands on one line, and the later one wins.
    state.choice = ChoiceSettings{};
    RunDefineBlock(c.script);
    EXPECT_EQ(state.choice.rightClickMode, c.mode) << c.script;
  }
  // The default is not among the modes expected above, so each case must really have changed it.
  EXPECT_EQ(ChoiceSettings{}.rightClickMode, RightClickMode::WindowErase);
}

TEST_F(ChoiceDefineTest, RgosubKeepsItsLabel) {
  RunDefineBlock("rgosub *RightMenu");
  // The label is kept without its asterisk and in lower case.
  EXPECT_EQ(state.choice.rightClickLabel, "rightmenu");
}

// A later rmenu replaces the whole list.
TEST_F(ChoiceDefineTest, RmenuReadsItemsToTheEndOfTheLine) {
  // The second line also varies the form: a space before a comma, none after one, and an action
  // word in capitals. Were the items added to the first list, there would be four.
  RunDefineBlock(
      "rmenu \"見る\", lookback, \"終了\", end\n"
      "rmenu \"セーブ\" , save,\"ロード\",LOAD\n");
  const std::vector<RightClickMenuItem>& items = state.choice.menuItems;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, Sjis("セーブ"));
  EXPECT_EQ(items[0].action, MenuAction::Save);
  EXPECT_EQ(items[1].text, Sjis("ロード"));
  EXPECT_EQ(items[1].action, MenuAction::Load);
}

TEST_F(ChoiceDefineTest, RmenuMapsEveryWordToItsAction) {
  RunDefineBlock(
      "rmenu \"a\",lookback,\"b\",windowerase,\"c\",load,\"d\",save,\"e\",reset,\"f\",skip,\"g\",lookback2,"
      "\"h\",resetdlg,\"i\",end");
  const MenuAction expected[] = {MenuAction::Lookback,  MenuAction::WindowErase, MenuAction::Load,
                                 MenuAction::Save,      MenuAction::Reset,       MenuAction::Skip,
                                 MenuAction::Lookback2, MenuAction::ResetDialog, MenuAction::End};
  // The sizes must match before the loop, which indexes both lists by the same number.
  ASSERT_EQ(state.choice.menuItems.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(state.choice.menuItems[i].action, expected[i]) << i;
}

TEST_F(ChoiceDefineTest, MenuWindowPitchIsSizePlusSpacing) {
  RunDefineBlock("menusetwindow 20, 22, 2, 4, 1, 0, #606060\nmenuselectcolor #ffffff, #888888, #444488");
  const MenuWindowLook& menu = state.choice.menu;
  EXPECT_EQ(menu.fontWidth, 20);
  EXPECT_EQ(menu.fontHeight, 22);
  // The third and fourth arguments are spacings, added to the font size: 20 + 2 = 22 across and 22
  // + 4 = 26 down.
  EXPECT_EQ(menu.pitchX, 22);
  EXPECT_EQ(menu.pitchY, 26);
  EXPECT_EQ(menu.bold, 1);
  EXPECT_EQ(menu.shadow, 0);
  EXPECT_EQ(menu.colour, 0x606060);
  EXPECT_EQ(menu.onColour, 0xFFFFFF);
  EXPECT_EQ(menu.offColour, 0x888888);
  EXPECT_EQ(menu.emptySlotColour, 0x444488);
}

TEST_F(ChoiceDefineTest, MalformedArgumentsAreErrors) {
  // A colour left out at the end is reported as a missing comma, since the comma before it is
  // looked for first. The last case has the comma but only five digits, so it gets as far as the
  // colour error.
  const FailureCase cases[] = {
      {"rmenu \"セーブ\",keep", "エラー", "rmenu命令へのパラメータが間違っています。"},
      {"rmenu \"セーブ\" save", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"rgosub menu", "構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。"},
      {"selectcolor #ffffff", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"menusetwindow 20, 22, 2, 4, 1, 0", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"menuselectcolor #ffffff, #888888, #44448", "構文エラー",
       "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
}

}  // namespace
}  // namespace velmora
