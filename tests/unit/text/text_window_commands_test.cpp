/*
 * Runs the text window commands on an engine state and checks the layout, colours, fonts and
 * cursor they leave behind. Most tests give whole define-block scripts to RunDefineBlock, while
 * RunCommand loads one line of arguments into the script buffer and dispatches a single command of
 * the game phase. Both work on the fixture's one `state`, so a later script or command in a test
 * builds on what an earlier one set. Failing scripts are listed in a table with the caption and
 * message they must raise.
 */
#include "text/text_window_commands.h"

#include "../define_block_fixture.h"
#include "../graphics/picture_fixtures.h"
#include "text/text_page.h"

namespace velmora {
namespace {

class TextWindowCommandsTest : public DefineBlockFixture {
 protected:
  // Runs one command of the game phase on arguments given as UTF-8.
  void RunCommand(std::string_view name, std::string_view argumentsUtf8) {
    // The newline ends the arguments as a script line would. The length counts it but not the zero
    // bytes of kScriptSlack added after it, so a read slightly past the end still falls inside the
    // buffer.
    const ByteString bytes = Sjis(std::string(argumentsUtf8) + "\n");
    state.script.buffer = bytes + ByteString(kScriptSlack, '\0');
    state.script.length = static_cast<int32_t>(bytes.size());
    state.script.scriptPos = 0;
    DispatchCommand(state, name, false);
  }
};

TEST_F(TextWindowCommandsTest, SetwindowStoresTheLayoutAndClearsThePage) {
  // A moved cursor and empty layers, so that the last two checks can pass only if setwindow itself
  // resets the one and rebuilds the other.
  state.text.cursorColumn = 4;
  state.textWindow.layers = TextLayers{};
  RunDefineBlock("setwindow 10, 20, 30, 5, 24, 22, 2, 4, 30, 0, 1, #ff8000, 0, 8, 639, 479");
  const TextWindow& window = state.textWindow;
  EXPECT_EQ(window.originX, 10);
  EXPECT_EQ(window.originY, 20);
  EXPECT_EQ(state.text.charactersPerLine, 30);
  EXPECT_EQ(state.text.linesPerPage, 5);
  EXPECT_EQ(window.cells.fontWidth, 24);
  EXPECT_EQ(window.cells.fontHeight, 22);
  // The pitch is the font size plus the spacing arguments: 24 + 2 = 26 across and 22 + 4 = 26
  // down.
  EXPECT_EQ(window.cells.pitchX, 26);
  EXPECT_EQ(window.cells.pitchY, 26);
  EXPECT_EQ(window.textSpeed, 30);
  EXPECT_FALSE(window.cells.bold);
  EXPECT_TRUE(window.cells.shadow);
  EXPECT_EQ(window.windowColour, 0xFF8000);
  EXPECT_EQ((std::array<int, 4>{window.rect.x1, window.rect.y1, window.rect.x2, window.rect.y2}),
            (std::array<int, 4>{0, 8, 639, 479}));
  EXPECT_EQ(state.text.cursorColumn, 0);
  EXPECT_EQ(window.layers.Width(), state.graphics.screenWidth);
}

TEST_F(TextWindowCommandsTest, TheBackgroundColourMayBeAStringValue) {
  // The colour argument is read from $1 here, where the other scripts write a bare #rrggbb. The
  // last four arguments are the rectangle, so x2 is the third of them.
  RunDefineBlock("mov $1, \"#102030\"\nsetwindow3 0, 0, 1, 1, 16, 16, 0, 0, 0, 1, 0, $1, 1, 2, 3, 4");
  EXPECT_EQ(state.textWindow.windowColour, 0x102030);
  EXPECT_EQ(state.textWindow.rect.x2, 3);
}

TEST_F(TextWindowCommandsTest, APictureBackgroundSizesTheWindowAndSetwindow2KeepsIt) {
  test::GameFolder folder;
  folder.Write("win.bmp", test::SolidBmp(120, 40, 10, 20, 30));
  // With a picture as background just the left and top edges are given, and the picture supplies
  // the size.
  RunDefineBlock("setwindow 0, 0, 4, 2, 16, 16, 0, 0, 0, 1, 1, \"win.bmp\", 100, 300");
  const TextWindow& window = state.textWindow;
  EXPECT_EQ(window.windowColour, kWindowPicture);
  EXPECT_TRUE(window.windowPicture.HasPicture());
  // The right and bottom edges are inclusive: 100 + 120 - 1 = 219 and 300 + 40 - 1 = 339.
  EXPECT_EQ((std::array<int, 4>{window.rect.x1, window.rect.y1, window.rect.x2, window.rect.y2}),
            (std::array<int, 4>{100, 300, 219, 339}));
  // setwindow2 changes the background alone: the colour replaces the picture, and the rectangle
  // sized by that picture stays.
  RunDefineBlock("setwindow2 #ffffff");
  EXPECT_EQ(state.textWindow.windowColour, 0xFFFFFF);
  EXPECT_FALSE(state.textWindow.windowPicture.HasPicture());
  EXPECT_EQ(state.textWindow.rect.x2, 219);
}

TEST_F(TextWindowCommandsTest, FontsColoursModesAndTheCursor) {
  // One script covers both separators, newline and colon, and both spellings of a colour, bare for
  // textcolor and quoted for setcolor.
  RunDefineBlock(
      "defaultfont \"ＭＳ 明朝\"\n"
      "textcolor #ff0000\n"
      "setcolor 255, \"#00ff00\"\n"
      "erasetextwindow 2 : textmode 0 : locate 3, 4\n"
      "mojitype 2 : shadedistance 2, 3\n");
  const TextWindow& window = state.textWindow;
  // `game` made the default face configured and active.
  EXPECT_EQ(window.configuredFace, Sjis("ＭＳ 明朝"));
  EXPECT_EQ(window.activeFace, Sjis("ＭＳ 明朝"));
  EXPECT_EQ(window.textColour, 0xFF0000);
  // 255 is the last index of the colour table; the error cases below show 256 and -1 refused.
  EXPECT_EQ(window.colourTable[255], 0x00FF00);
  EXPECT_EQ(window.eraseMode, 2);
  EXPECT_EQ(window.textMode, 0);
  EXPECT_EQ(state.text.cursorColumn, 3);
  EXPECT_EQ(state.text.cursorLine, 4);
  // mojitype 2 selects the outlined style.
  EXPECT_EQ(window.stringStyle, StringStyle::Outlined);
  EXPECT_TRUE(window.shadowDistanceSet);
  EXPECT_EQ(window.shadowDx, 2);
  EXPECT_EQ(window.shadowDy, 3);
}

TEST_F(TextWindowCommandsTest, AChangedFontWaitsForThePageClear) {
  // Even an empty define block leaves the default face active, which is the starting point for the
  // font changes below.
  RunDefineBlock("");
  EXPECT_EQ(state.textWindow.activeFace, Sjis("ＭＳ ゴシック"));
  // Changing the font touches the configured face alone. The active face follows when the page is
  // cleared, so text already on the page and text added to it share one face.
  RunCommand("setfont", "\"IPAGothic\"");
  EXPECT_EQ(state.textWindow.configuredFace, "IPAGothic");
  EXPECT_EQ(state.textWindow.activeFace, Sjis("ＭＳ ゴシック"));
  RunCommand("textclear", "");
  EXPECT_EQ(state.textWindow.activeFace, "IPAGothic");
  RunCommand("font", "\"ＭＳ 明朝\"");
  // Calling ClearPage directly switches the face just as the textclear command does.
  ClearPage(state);
  EXPECT_EQ(state.textWindow.activeFace, Sjis("ＭＳ 明朝"));
}

TEST_F(TextWindowCommandsTest, GetwindowsizeStoresTheScreenSize) {
  // Width and height differ, so storing them in the wrong order would show.
  state.graphics.screenWidth = 800;
  state.graphics.screenHeight = 600;
  RunDefineBlock("getwindowsize %10, %11");
  EXPECT_EQ(state.vars.nums[10], 800);
  EXPECT_EQ(state.vars.nums[11], 600);
}

TEST_F(TextWindowCommandsTest, ErrorsOfTheLayoutCommands) {
  // Each script breaks one rule. A negative character or line count is refused, and a rectangle
  // short of one coordinate fails as a missing comma. A malformed colour gives the same message
  // whether it is bare, as #99x999, or quoted, as "#12". getwindowsize needs number variables for
  // both arguments, and %4096 is already past the last one.
  const FailureCase cases[] = {
      {"setwindow 0, 0, -1, 16, 26, 26, 0, 2, 20, 1, 1, #999999, 0, 0, 639, 479", "エラー",
       "setwindowの縦横文字数指定が間違っています。"},
      {"setwindow3 0, 0, 23, -2, 26, 26, 0, 2, 20, 1, 1, #999999, 0, 0, 639, 479", "エラー",
       "setwindowの縦横文字数指定が間違っています。"},
      {"setwindow 0, 0, 23, 16, 26, 26, 0, 2, 20, 1, 1, #999999, 0, 0, 639", "構文エラー",
       "コンマが必要なところにコンマが有りません。"},
      {"setwindow 0, 0, 23, 16, 26, 26, 0, 2, 20, 1, 1, #99x999, 0, 0, 639, 479", "構文エラー",
       "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
      {"setwindow 0, 0, 23, 16, 26, 26, 0, 2, 20, 1, 1, \"#12\", 0, 0, 639, 479", "構文エラー",
       "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
      {"setcolor 256, #ffffff", "エラー", "setcolorの番号は0-255です"},
      {"setcolor -1, #ffffff", "エラー", "setcolorの番号は0-255です"},
      {"textcolor #gg0000", "構文エラー",
       "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
      {"locate 1", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"getwindowsize 10, %11", "構文エラー", "getwindowsizeの引数は数字変数です。"},
      {"getwindowsize %10, $11", "構文エラー", "getwindowsizeの引数は数字変数です。"},
      {"getwindowsize %4096, %1", "エラー", "変数番号が範囲外をさしています。"},
      {"shadedistance 1", "構文エラー", "コンマが必要なところにコンマが有りません。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
}

}  // namespace
}  // namespace velmora
