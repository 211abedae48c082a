/*
 * Runs small define blocks of text commands and checks what they leave in the engine state. The
 * values end up in two places: the text state used while showing text, and the text settings.
 * Commands run in the order written, so a later one can replace or extend what an earlier one
 * stored. The last test feeds in malformed arguments and expects the matching syntax errors.
 */
#include "text/text_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

using TextDefineTest = DefineBlockFixture;

TEST_F(TextDefineTest, DisplayTextSettingsReachTheTextState) {
  RunDefineBlock(
      "textgosub *TextWait\n"
      "pretextgosub \"*pre\"\n"
      "english : zenkakko : linepage : pagetag\n"
      "linepage2 3\n");
  const TextState& text = state.text;
  EXPECT_TRUE(text.textgosub);
  // The star is dropped and the name put in lower case. A label may be written bare, as here, or
  // as a quoted string, as for pretextgosub.
  EXPECT_EQ(text.textgosubLabel, "textwait");
  EXPECT_TRUE(text.tagMode);
  EXPECT_EQ(text.pretextLabel, "pre");
  EXPECT_TRUE(text.english);
  EXPECT_TRUE(text.zenkakko);
  EXPECT_TRUE(text.linepage);
  EXPECT_TRUE(text.pagetag);
  EXPECT_TRUE(text.linepage2);
  EXPECT_EQ(text.linepage2Margin, 3);
}

TEST_F(TextDefineTest, ClickstrSharesItsMarginWithLinepage2) {
  // Both commands write the same margin, so the later one wins: 1 + 1 is evaluated to 2 and
  // replaces the 3.
  RunDefineBlock("linepage2 3\nclickstr \"。」\", 1 + 1");
  EXPECT_EQ(state.textSettings.clickstrCharacters, Sjis("。」"));
  EXPECT_EQ(state.text.linepage2Margin, 2);
}

TEST_F(TextDefineTest, SpeedFontAndWindowSettingsAreStored) {
  RunDefineBlock(
      "defaultspeed 60, 20, 5\n"
      "settextspeed 10, 200\n"
      "clickskippage : automode\n"
      "defaultfont \"ＭＳ 明朝\"\n"
      "windowchip 10 : windowchip 11\n"
      "dllfont \"font.dll\"\n");
  const TextSettings& s = state.textSettings;
  // The three speeds keep the order in which they were written.
  EXPECT_EQ(s.menuSpeeds, (std::array<int32_t, 3>{60, 20, 5}));
  EXPECT_EQ(s.speedSliderMin, 10);
  EXPECT_EQ(s.speedSliderMax, 200);
  EXPECT_TRUE(s.clickSkipPage);
  EXPECT_TRUE(s.autoModeDeclared);
  EXPECT_EQ(s.defaultFace, Sjis("ＭＳ 明朝"));
  // Each windowchip adds a number to the list instead of replacing the one before.
  EXPECT_EQ(s.windowChips, (std::vector<int32_t>{10, 11}));
  EXPECT_EQ(s.fontLibrary, "font.dll");
}

TEST_F(TextDefineTest, SetkinsokuReplacesAndAddkinsokuAppends) {
  // The first string goes to the characters that may not start a line, the second to those that
  // may not end one. The order matters, since setkinsoku after addkinsoku would discard the
  // additions.
  RunDefineBlock("setkinsoku \"、\", \"「\"\naddkinsoku \"。\", \"『\"");
  EXPECT_EQ(state.textSettings.noStartCharacters, Sjis("、。"));
  EXPECT_EQ(state.textSettings.noEndCharacters, Sjis("「『"));
}

TEST_F(TextDefineTest, LookbackSettingsAreStored) {
  RunDefineBlock(
      "maxkaisoupage 30\n"
      "lookbackcolor #102030\n"
      "lookbackbutton \"uon.bmp\", \"uoff.bmp\", \"don.bmp\", \"doff.bmp\"\n"
      "lookbacksp 5, 6\n");
  const LookbackSettings& lookback = state.textSettings.lookback;
  EXPECT_EQ(lookback.maxPages, 30);
  // The colour is kept as one number with red in the highest byte.
  EXPECT_EQ(lookback.colour, 0x102030);
  EXPECT_EQ(lookback.buttonTags, (std::array<ByteString, 4>{"uon.bmp", "uoff.bmp", "don.bmp", "doff.bmp"}));
  // Giving sprite numbers turns this flag on, while the four button tags stored before stay as
  // they were.
  EXPECT_TRUE(lookback.spriteButtons);
  EXPECT_EQ(lookback.upSprite, 5);
  EXPECT_EQ(lookback.downSprite, 6);
}

TEST_F(TextDefineTest, MalformedArgumentsReportTheReadersErrors) {
  // In turn: a label without its star, an argument missing after one, two and three given ones, a
  // colour with a digit that is not hexadecimal, and a string where a number belongs.
  const FailureCase cases[] = {
      {"textgosub textwait", "構文エラー", "ラベル名が来るべきところにラベル名が来ませんでした。"},
      {"clickstr \"。\"", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"defaultspeed 40, 10", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"lookbackbutton \"a\", \"b\", \"c\"", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"lookbackcolor #12345g", "構文エラー",
       "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。"},
      {"maxkaisoupage \"30\"", "構文エラー", "数字がくるべきところに数字がありません。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
}

}  // namespace
}  // namespace velmora
