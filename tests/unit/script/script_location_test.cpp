// Where a script position stands (file and line), and the error report built
// from it.
#include "startup/script_location.h"

#include <gtest/gtest.h>

#include "game_folder.h"
#include "platform/headless/headless_platform.h"
#include "script/script_loader.h"
#include "script/script_scramble.h"
#include "script_test_support.h"

namespace velmora {
namespace {

using testing::GameFolder;

// Fixture that writes numbered or scrambled script files to a temporary folder, loads them into
// one buffer and asks which file and line a buffer position belongs to. Files have to be written
// before Load, because the positions are looked up in the loaded buffer.
class ScriptLocationTest : public ::testing::Test {
 protected:
  ScriptLocationTest() { state->platform = &platform; }

  void Load() { LoadScript(*state); }
  // A text that is not in the buffer gives -1, since npos is narrowed to int32_t.
  int32_t Find(std::string_view text) const { return static_cast<int32_t>(state->script.buffer.find(text)); }
  std::string Report(int32_t position, const char* message = "msg") {
    // The report takes its position from scriptPos and not from an argument, so it is set before
    // each call.
    state->script.scriptPos = position;
    return ComposeErrorReport(state->script, message);
  }

  GameFolder folder;
  platform::HeadlessPlatform platform{platform::RunOptions{}};
  // Declared after the platform, so it is destroyed first and its platform pointer never dangles.
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
};

TEST_F(ScriptLocationTest, LinesCountWithinEachTextFile) {
  folder.Write("0.txt", "a\nb\n");
  folder.Write("1.txt", "c");
  folder.Write("3.txt", "d\ne\nf");
  Load();
  struct Case {
    int32_t position;
    const char* file;
    int line;
  };
  // Buffer: "a\nb\n" LF | "c" LF | LF | "d\ne\nf" LF | LFs of files 4 to 99.
  const Case cases[] = {
      {0, "0.txt", 1}, {1, "0.txt", 1},  {2, "0.txt", 2},  {3, "0.txt", 2},
      {4, "0.txt", 3}, {6, "1.txt", 1},  // the LF added after file 1
      {9, "3.txt", 1}, {10, "3.txt", 2}, {12, "3.txt", 3}, {13, "3.txt", 3},
  };
  for (const Case& c : cases) {
    const ScriptLocation at = LocateScriptPosition(state->script, c.position);
    EXPECT_EQ(at.fileName, c.file) << c.position;
    EXPECT_EQ(at.line, c.line) << c.position;
  }
}

TEST_F(ScriptLocationTest, TheTwoDigitNameIsUsedWhenTheOneDigitFileIsMissing) {
  folder.Write("00.txt", "x\n");
  folder.Write("01.txt", "y\nz\n");
  Load();
  const ScriptLocation inZero = LocateScriptPosition(state->script, Find("x"));
  EXPECT_EQ(inZero.fileName, "00.txt");
  // One past z is the line feed that ends the second line, so the line is still 2.
  const ScriptLocation inOne = LocateScriptPosition(state->script, Find("z") + 1);
  EXPECT_EQ(inOne.fileName, "01.txt");
  EXPECT_EQ(inOne.line, 2);
}

TEST_F(ScriptLocationTest, AScrambledScriptIsOneFileOfItsOwnName) {
  std::string bytes = "one\ntwo\nthree\n";
  ToggleScramble(bytes, ScrambleKind::Zat);
  folder.Write("vlscript.zat", bytes);
  Load();
  const ScriptLocation at = LocateScriptPosition(state->script, Find("three") + 2);
  EXPECT_EQ(at.fileName, "vlscript.zat");
  EXPECT_EQ(at.line, 3);
  // Past the end (the exec area) counts as the end.
  EXPECT_EQ(LocateScriptPosition(state->script, state->script.length + 600).line, 5);
  // A negative position is taken as the start of the script.
  EXPECT_EQ(LocateScriptPosition(state->script, -5).line, 1);
}

TEST_F(ScriptLocationTest, TheReportShowsTheTwoLinesBeforeAndTheLineUpToTheError) {
  std::string script;
  for (int line = 1; line <= 11; ++line) script += Format("line%d\n", line);
  script += "mov %0, 1 : unknown 5\n";
  folder.Write("0.txt", script);
  Load();
  // The leading space in the search keeps it from matching line5. The position is that of the
  // digit, so the quoted line stops right before it.
  EXPECT_EQ(Report(Find(" 5\n") + 1),
            "msg\n\n0.txt line:12\n"
            "\n|line10\n|line11\n>mov %0, 1 : unknown ");
}

TEST_F(ScriptLocationTest, TheFirstLinesOfTheScriptHaveNoEarlierLines) {
  folder.Write("0.txt", "first\nsecond\nthird\n");
  Load();
  EXPECT_EQ(Report(Find("rst")), "msg\n\n0.txt line:1\nfi");
  EXPECT_EQ(Report(Find("cond")), "msg\n\n0.txt line:2\nfirst\n>se");
  EXPECT_EQ(Report(Find("ird")), "msg\n\n0.txt line:3\nfirst\n|second\n>th");
  // At a line's start the line itself is still empty.
  EXPECT_EQ(Report(Find("third")), "msg\n\n0.txt line:3\nfirst\n|second\n>");
}

TEST_F(ScriptLocationTest, TheContextRunsBackOverFileEnds) {
  folder.Write("0.txt", "zero\n");
  folder.Write("2.txt", "bad");
  Load();
  // Going back three line feeds passes the one added after file 1, the one added after file 0 and
  // the one ending "zero". The two lines between them are empty, which gives the two bare bars.
  EXPECT_EQ(Report(Find("bad") + 3), "msg\n\n2.txt line:1\n\n|\n|\n>bad");
}

TEST_F(ScriptLocationTest, ALongContextIsCutFromTheFront) {
  // The failing line alone is longer than the report may be. The heading and the text nearest the
  // error have to survive the cut.
  folder.Write("0.txt", "head\n" + std::string(300000, 'x') + "!\n");
  Load();
  const std::string report = Report(Find("!"), "message");
  EXPECT_LE(report.size(), 204800u);
  EXPECT_TRUE(report.starts_with("message\n\n0.txt line:2\n")) << report.substr(0, 40);
  EXPECT_TRUE(report.ends_with(std::string(1000, 'x')));
}

}  // namespace
}  // namespace velmora
