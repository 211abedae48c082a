/*
 * Runs the menu commands in define blocks and checks the menu tree and dialog texts they leave in
 * `state.menus`. The tree is a vector of top-level items, each of which may be a popup with items
 * of its own. killmenu edits the standard bar, while insertmenu needs a resetmenu earlier in the
 * script and then fills an empty bar from the front. Because of that, the expected order is the
 * reverse of the script's.
 */
#include "window/menu_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

using MenuDefineTest = DefineBlockFixture;

// Takes the top level alone, so one comparison covers both the entries and their order.
std::vector<ByteString> TopLevelTexts(const std::vector<MenuItem>& bar) {
  std::vector<ByteString> texts;
  for (const MenuItem& item : bar) texts.push_back(item.text);
  return texts;
}

TEST_F(MenuDefineTest, KillmenuRemovesTopLevelEntriesByPosition) {
  // Positions count what is left: the second `killmenu 0` removes the entry that was second at
  // first. Eight entries remain then, at 0 to 7, so 8 and -1 name nothing and are ignored without
  // an error.
  RunDefineBlock("killmenu 0\nkillmenu 0\nkillmenu 8\nkillmenu -1");
  const std::vector<ByteString> expected = {Sjis("表示形式"),       Sjis("文字速度"),     Sjis("ボリューム"),
                                            Sjis("選択肢まで進む"), Sjis("オートモード"), Sjis("CD-DA"),
                                            Sjis("バージョン情報"), Sjis("終了")};
  EXPECT_EQ(TopLevelTexts(state.menus.bar), expected);
  EXPECT_FALSE(state.menus.customMenu);
}

TEST_F(MenuDefineTest, InsertmenuPutsEachEntryFirstInItsMenu) {
  // The last argument is the depth; without it the entry goes to the top level. Depth 1 goes into
  // the popup that is first at that moment, so the two depth-1 entries land in the one inserted
  // just before them. The keywords are accepted in any mix of case, as END and Full show.
  RunDefineBlock(
      "resetmenu\n"
      "insertmenu \"終了\", END\n"
      "insertmenu \"システム\", sub\n"
      "insertmenu \"フル\", Full, 1\n"
      "insertmenu \"速度\", textspeed, 1\n"
      "insertmenu \"フォント\", font\n"
      "insertmenu \"迷子\", window, 2\n");
  const MenuSettings& menus = state.menus;
  EXPECT_TRUE(menus.customMenu);
  EXPECT_TRUE(menus.fontMenuSuppressed);
  EXPECT_TRUE(menus.textSpeedSlider);
  const std::vector<MenuItem>& bar = menus.bar;
  ASSERT_EQ(bar.size(), 3u);

  EXPECT_EQ(bar[0].text, Sjis("フォント"));
  EXPECT_TRUE(bar[0].popup);
  EXPECT_TRUE(bar[0].listsFonts);
  // The depth-2 entry found no popup under the font popup's first item.
  ASSERT_EQ(bar[0].items.size(), 1u);
  EXPECT_EQ(bar[0].items[0].text, Sjis("デフォルト"));
  EXPECT_EQ(bar[0].items[0].id, kMenuFontDefault);
  EXPECT_TRUE(bar[0].items[0].checked);

  EXPECT_EQ(bar[1].text, Sjis("システム"));
  EXPECT_TRUE(bar[1].popup);
  // The speed entry was inserted after the full-screen one and therefore stands before it.
  ASSERT_EQ(bar[1].items.size(), 2u);
  EXPECT_EQ(bar[1].items[0].id, 40030);
  EXPECT_EQ(bar[1].items[1].id, 40002);

  EXPECT_EQ(bar[2].text, Sjis("終了"));
  EXPECT_EQ(bar[2].id, 40001);
  EXPECT_FALSE(bar[2].popup);
}

TEST_F(MenuDefineTest, EveryKeywordPostsItsCommand) {
  const std::pair<std::string_view, int32_t> keywords[] = {
      {"reset", 40028},     {"end", 40001},       {"full", 40002},     {"window", 40003},      {"version", 40005},
      {"skip", 40006},      {"auto", 40019},      {"cddrive", 40020},  {"dwavevolume", 40024}, {"waveon", 40017},
      {"waveoff", 40018},   {"cdoff", 40022},     {"textslow", 40014}, {"textmiddle", 40015},  {"textfast", 40016},
      {"clickdef", 40008},  {"clickpage", 40007}, {"kidokuon", 40025}, {"kidokuoff", 40026},   {"textspeed", 40030},
      {"autospeed", 40031}, {"cdon", 40021},
  };
  std::string script = "resetmenu";
  for (const auto& [word, id] : keywords) script += "\ninsertmenu \"x\", " + std::string(word);
  RunDefineBlock(script);
  const std::vector<MenuItem>& bar = state.menus.bar;
  // The loop below indexes the bar by the keyword count, so a wrong size has to stop the test
  // here.
  ASSERT_EQ(bar.size(), std::size(keywords));
  for (size_t i = 0; i < std::size(keywords); ++i) {
    // Counts from the end of the table, since the last word inserted is the first on the bar.
    const auto& [word, id] = keywords[std::size(keywords) - 1 - i];
    EXPECT_EQ(bar[i].id, id) << word;
  }
}

TEST_F(MenuDefineTest, DeletemenuAndEnglishdialog) {
  // Neither command needs a resetmenu before it.
  RunDefineBlock("deletemenu\nenglishdialog");
  EXPECT_TRUE(state.menus.menuLess);
  EXPECT_TRUE(state.menus.fontMenuSuppressed);
  EXPECT_EQ(state.menus.resetQuestion, "return to main menu?");
  EXPECT_EQ(state.menus.resetCaption, "reset");
  EXPECT_EQ(state.menus.quitQuestion, "quit?");
  EXPECT_EQ(state.menus.quitCaption, "quit");
}

TEST_F(MenuDefineTest, MenuErrors) {
  const FailureCase cases[] = {
      {"insertmenu \"終了\", end", "エラー", "resetmenuを使わないとメニューをカスタムできません。"},
      {"resetmenu\nresetmenu", "エラー", "resetmenuは一度だけしか使えません。"},
      {"resetmenu\ninsertmenu \"終了\", quit", "エラー", "メニューカスタマイズ指定が間違っています。"},
      {"resetmenu\ninsertmenu \"終了\" end", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"killmenu \"0\"", "構文エラー", "数字がくるべきところに数字がありません。"},
  };
  for (const FailureCase& c : cases) {
    // resetmenu may be used once, and the scripts share one state. Without fresh settings, a
    // resetmenu in an earlier case would make the later ones fail with the wrong error.
    state.menus = MenuSettings{};
    ExpectFailure(c.script, c.caption, c.message);
  }
}

}  // namespace
}  // namespace velmora
