/*
 * Checks how the loader finds a script in the working directory and builds one buffer from it. The
 * source is either a set of numbered text files, joined with a line feed after each, or one
 * scrambled file. The first line may then set the screen size and the global border. Tests write
 * files into a temporary game folder, call `LoadScript` and inspect the state, which also shows
 * what a second load resets and what it keeps.
 */
#include "script/script_loader.h"

#include <gtest/gtest.h>

#include "game_folder.h"
#include "platform/headless/headless_platform.h"
#include "script/script_scramble.h"
#include "script_test_support.h"

namespace velmora {
namespace {

using testing::CatchFatal;
using testing::GameFolder;

class ScriptLoaderTest : public ::testing::Test {
 protected:
  ScriptLoaderTest() { state->platform = &platform; }

  // Cuts the buffer at the script length, because zero bytes follow the script itself.
  std::string Loaded() const {
    return std::string(state->script.buffer.data(), static_cast<size_t>(state->script.length));
  }

  // Works on its own copy, so that the caller's text stays readable; the loader has to undo the
  // toggle.
  static std::string Scrambled(std::string bytes, ScrambleKind kind) {
    ToggleScramble(bytes, kind);
    return bytes;
  }

  // This is declared first, so the working directory is the game folder before the other members
  // are built, and it is removed last, after the state and the platform it points at are gone.
  GameFolder folder;
  platform::HeadlessPlatform platform{platform::RunOptions{}};
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
};

TEST_F(ScriptLoaderTest, NumberedFilesEachEndWithALineFeed) {
  folder.Write("0.txt", "zero\n");
  folder.Write("1.txt", "one");
  folder.Write("3.txt", "three\n");
  LoadScript(*state);

  const ScriptState& script = state->script;
  EXPECT_TRUE(script.textFileScript);
  // There are 100 file slots, and each adds a line feed whether or not its file exists. Slots 4 to
  // 99 are missing here, which gives the 96 at the end.
  EXPECT_EQ(Loaded(), "zero\n\none\n\nthree\n\n" + std::string(96, '\n'));
  EXPECT_EQ(script.execAreaOffset, script.length + 512);
  // The slack after the script is zero bytes.
  ASSERT_GE(script.buffer.size(), static_cast<size_t>(script.length) + 2048);
  EXPECT_EQ(script.buffer.find_first_not_of('\0', static_cast<size_t>(script.length)), std::string::npos);

  // Missing files repeat the previous end plus their own LF.
  EXPECT_EQ(script.fileEnds[0], 5);
  // An end is the offset of the line feed the loader adds. File 0 has 5 bytes and ends at 5, file
  // 1 starts at 6 and ends at 9, file 2 is missing and ends at 10, and file 3 runs from 11 to 17.
  EXPECT_EQ(script.fileEnds[1], 9);
  EXPECT_EQ(script.fileEnds[2], 10);
  EXPECT_EQ(script.fileEnds[3], 17);
  for (size_t k = 4; k < kScriptFileCount; ++k) EXPECT_EQ(script.fileEnds[k], script.fileEnds[k - 1] + 1) << k;
  EXPECT_EQ(script.fileEnds[99], script.length - 1);
}

TEST_F(ScriptLoaderTest, OneDigitNamesWinOverTwoDigitNames) {
  folder.Write("00.txt", "a");
  folder.Write("2.txt", "b");
  folder.Write("02.txt", "not read");
  folder.Write("05.txt", "c");
  folder.Write("010.txt", "not a script name");
  folder.Write("10.txt", "d");
  LoadScript(*state);
  // `00.txt` is used because there is no `0.txt`, while `02.txt` loses to `2.txt`. File 10 is the
  // last one present, so 89 empty slots follow.
  EXPECT_EQ(Loaded(), "a\n\nb\n\n\nc\n\n\n\n\nd\n" + std::string(89, '\n'));
}

TEST_F(ScriptLoaderTest, TextFilesAreReadInTextMode) {
  // CR LF becomes LF, a lone CR stays, Ctrl-Z ends the file.
  folder.Write("0.txt",
               "a\r\nb\rc\r\r\nd\x1A"
               "e\r\nf");
  // What Ctrl-Z cuts off is lost for this file alone; the next one is read as usual. The literal
  // above is split after `\x1A` because the escape would otherwise take the `e` as a further hex
  // digit.
  folder.Write("1.txt", "\r\n\x1A");
  LoadScript(*state);
  EXPECT_EQ(Loaded().substr(0, 12), "a\nb\rc\r\nd\n\n\n\n");
  // The eight bytes left are `a`, LF, `b`, CR, `c`, CR, LF and `d`. Of CR CR LF just the second CR
  // goes.
  EXPECT_EQ(state->script.fileEnds[0], 8);
}

TEST_F(ScriptLoaderTest, NoScriptGivesOneHundredLineFeeds) {
  LoadScript(*state);
  EXPECT_TRUE(state->script.textFileScript);
  EXPECT_EQ(Loaded(), std::string(100, '\n'));
}

TEST_F(ScriptLoaderTest, ScrambledFilesAreUnscrambledWithTheirOwnKeys) {
  // The length is given because the text contains a NUL, which would otherwise end it after ten
  // bytes.
  const std::string bytes(";x\r\nline\x1A\xff\x00\n", 12);
  struct Case {
    const char* name;
    ScrambleKind kind;
    uint8_t key;
  };
  const Case cases[] = {{"vlscript.dat", ScrambleKind::Dat, 0x84}, {"vlscript.zat", ScrambleKind::Zat, 0x9B}};
  for (const Case& c : cases) {
    // A folder for each round, so that the file of the round before cannot be chosen. When it
    // goes, the fixture's folder is the working directory again.
    GameFolder own;
    std::string scrambled = bytes;
    // The bytes are changed here with the plain key and without `ToggleScramble`, so a wrong key
    // in that function would show up.
    for (char& b : scrambled) b = static_cast<char>(b ^ c.key);
    own.Write(c.name, scrambled);
    LoadScript(*state);
    const ScriptState& script = state->script;
    EXPECT_FALSE(script.textFileScript) << c.name;
    EXPECT_EQ(script.scrambledFileName, c.name);
    // No line-end translation: exactly the unscrambled bytes and one LF.
    EXPECT_EQ(Loaded(), bytes + "\n") << c.name;
    // A scrambled script is one piece, without boundaries between numbered files.
    for (const int32_t end : script.fileEnds) EXPECT_EQ(end, 0) << c.name;
  }
}

TEST_F(ScriptLoaderTest, TheSourceIsChosenInItsOrder) {
  struct Case {
    bool text0, text00, zat, dat;
    const char* source;
  };
  // Text files win over scrambled ones, and `vlscript.zat` wins over `vlscript.dat`. Each file
  // holds its own source name, so the first line loaded tells which was chosen.
  const Case cases[] = {
      {true, false, true, true, "0"},
      {false, true, true, true, "00"},
      {false, false, true, true, "zat"},
      {false, false, false, true, "dat"},
  };
  for (const Case& c : cases) {
    GameFolder own;
    if (c.text0) own.Write("0.txt", "0");
    if (c.text00) own.Write("00.txt", "00");
    if (c.zat) own.Write("vlscript.zat", Scrambled("zat", ScrambleKind::Zat));
    // The name is written in capitals here and must still be found on a file system that may
    // distinguish case.
    if (c.dat) own.Write("VLSCRIPT.DAT", Scrambled("dat", ScrambleKind::Dat));
    LoadScript(*state);
    EXPECT_EQ(Loaded().substr(0, Loaded().find('\n')), c.source);
  }
}

TEST_F(ScriptLoaderTest, ReloadingForgetsThePreviousScript) {
  folder.Write("vlscript.dat", Scrambled("long scrambled script", ScrambleKind::Dat));
  LoadScript(*state);
  // The scrambled file is still there, but the text file takes precedence on the second load. The
  // old file name must be cleared and the longer old text must not show through.
  folder.Write("0.txt", "x");
  LoadScript(*state);
  EXPECT_TRUE(state->script.textFileScript);
  EXPECT_TRUE(state->script.scrambledFileName.empty());
  EXPECT_EQ(Loaded().substr(0, 2), "x\n");
}

TEST_F(ScriptLoaderTest, TheHeaderSetsTheScreenAndTheGlobalBorder) {
  struct Case {
    const char* firstLine;
    int width;
    int height;
    int32_t border;
  };
  // Without a usable setting the size is 640 by 480 and the border 200. The header has to start at
  // the first byte and be in lower case, and after a mode the value needs its comma. The number is
  // read as `atoi` does: ` 12x` gives 12, and no digits give 0. 4094 is the largest border
  // accepted.
  const Case cases[] = {
      {";mode800\n", 800, 600, 200},          {";mode400,value500\n", 400, 300, 500},
      {";mode320,value 12x\n", 320, 240, 12}, {";value1000\n", 640, 480, 1000},
      {";value  -3\n", 640, 480, -3},         {";value\n", 640, 480, 0},  // atoi finds no digits
      {";comment,value500\n", 640, 480, 200}, {";mode800value500\n", 800, 600, 200},
      {";MODE800\n", 640, 480, 200},          {";mode80", 640, 480, 200},
      {" ;mode800\n", 640, 480, 200},         {";", 640, 480, 200},
      {";value4094\n", 640, 480, 4094},
  };
  for (const Case& c : cases) {
    GameFolder own;
    own.Write("0.txt", c.firstLine);
    // A used state could still carry the screen size of the case before, which would hide a header
    // that was not recognised.
    auto fresh = std::make_unique<EngineState>();
    fresh->platform = &platform;
    LoadScript(*fresh);
    EXPECT_EQ(fresh->graphics.screenWidth, c.width) << c.firstLine;
    EXPECT_EQ(fresh->graphics.screenHeight, c.height) << c.firstLine;
    EXPECT_EQ(fresh->vars.globalBorder, c.border) << c.firstLine;
  }
}

TEST_F(ScriptLoaderTest, AScriptShorterThanAHeaderAfterAModeOfAnEarlierCycle) {
  // The screen size stays from the cycle before; the new script is too short
  // to hold ",value".
  folder.Write("vlscript.dat", Scrambled(";v", ScrambleKind::Dat));
  // Stands in for an earlier script with `;mode800`. The loader must not look for the value beyond
  // the two bytes of `;v`, and the border is 200.
  state->graphics.screenWidth = 800;
  state->graphics.screenHeight = 600;
  LoadScript(*state);
  EXPECT_EQ(state->vars.globalBorder, 200);
}

TEST_F(ScriptLoaderTest, ABorderAbove4094EndsTheRunWithMinusOne) {
  // The limit holds with and without a mode in front, and a leading plus sign is read as part of
  // the number.
  for (const char* firstLine : {";value4095", ";value 99999", ";mode400,value4095", ";mode800,value+5000"}) {
    GameFolder own;
    own.Write("0.txt", firstLine);
    auto fresh = std::make_unique<EngineState>();
    fresh->platform = &platform;
    const auto error = CatchFatal([&] { LoadScript(*fresh); });
    EXPECT_EQ(error.caption, "エラー") << firstLine;
    EXPECT_EQ(error.message, "グローバル変数設定に与える数字が大きすぎます。") << firstLine;
    EXPECT_EQ(error.exitCode, -1) << firstLine;
  }
}

}  // namespace
}  // namespace velmora
