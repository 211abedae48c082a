/*
 * Checks how labels get from script text into the label table and how jumps use them. `ScanLabels`
 * walks the whole script and records each name in lower case with the position where execution
 * continues; `JumpToLabel` then looks a name up, moves the script position and writes the label
 * log. A scan therefore has to come before a jump. The table is also tested on its own, without a
 * script.
 */
#include "script/label_table.h"

#include <gtest/gtest.h>

#include "script_test_support.h"

namespace velmora {
namespace {

using testing::CatchFatal;
using testing::EngineWithScript;

// Returns the four bytes at a recorded position, to compare an offset with the text it should
// point at.
std::string NameAt(const std::string& script, int32_t position) {
  return script.substr(static_cast<size_t>(position), 4);
}

TEST(ScanLabels, RecordsEveryLabelLineWithWhereExecutionContinues) {
  const std::string script =
      "*first\n"            // 0: continues on the next line
      "  \t*Second  \t\n"   // 7: blanks before and after the name
      "text\n"              // 21
      "*third ;note\n"      // 26: continues at the comment
      "*fourth goto\n"      // 39: continues at the command
      ":*notcolon\n"        // 52
      "~*nottilde\n"        // 63
      "goto *notarg\n"      // 74
      "\x82\xa0*nottext\n"  // 87
      "*last";              // 98: continues at the end of the script
  auto state = EngineWithScript(script);
  ScanLabels(*state);

  const auto& labels = state->labels.Labels();
  ASSERT_EQ(labels.size(), 5u);
  // Positions lie after the name and the blanks behind it, and a line end directly after those is
  // skipped too. `*Second` starts at 10, its name ends at 17, two spaces and a tab lead to 20, and
  // the line feed to 21. For `*third` the blank ends at 33, where the comment begins.
  const std::pair<const char*, int32_t> expected[] = {
      {"first", 7}, {"second", 21}, {"third", 33}, {"fourth", 47}, {"last", 103},
  };
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].name, expected[i].first);
    EXPECT_EQ(labels[i].position, expected[i].second) << labels[i].name;
  }
  EXPECT_EQ(NameAt(script, labels[1].position), "text");
  EXPECT_EQ(NameAt(script, labels[2].position), ";not");
  EXPECT_EQ(NameAt(script, labels[3].position), "goto");
  // A star counts as a label at the start of a line, after blanks at most. Behind a colon, a
  // tilde, a command or other text it is not recorded.
  for (const char* name : {"notcolon", "nottilde", "notarg", "nottext"}) {
    EXPECT_EQ(state->labels.Find(name), nullptr) << name;
  }
  // The scan leaves the position at the end of the script.
  EXPECT_EQ(state->script.scriptPos, state->script.length);
}

TEST(ScanLabels, TwoLabelsOnOneLineAreBothLabels) {
  auto state = EngineWithScript("*a *b\nx");
  ScanLabels(*state);
  ASSERT_EQ(state->labels.Count(), 2u);
  // Execution after `*a` continues at offset 3, which is the star of `*b`. The scan has to look at
  // that spot again, or the second label would be lost.
  EXPECT_EQ(state->labels.Find("a")->position, 3);
  EXPECT_EQ(state->labels.Find("b")->position, 6);
}

TEST(ScanLabels, RescanningStartsAFreshTable) {
  auto state = EngineWithScript("*a\n*b\n");
  ScanLabels(*state);
  // Without clearing the table first, the second scan would report `*a` as a duplicate of itself.
  ScanLabels(*state);
  EXPECT_EQ(state->labels.Count(), 2u);
}

TEST(ScanLabels, ReportsDuplicatesAndOverlongNames) {
  struct Case {
    std::string script;
    const char* caption;
    std::string message;
  };
  // Duplicates are found after lower-casing, so `*Twice` and `*tWICE` collide. `*1` and `*2`
  // collide because a word cannot begin with a digit and both names come out empty. A name of 255
  // characters is one too long, and the message quotes its first 254.
  const Case cases[] = {
      {"*a\n*b\n*a\n", "エラー", "ラベル*aの多重定義です。"},
      {"*Twice\n*tWICE\n", "エラー", "ラベル*twiceの多重定義です。"},
      {"*1\n*2\n", "エラー", "ラベル*の多重定義です。"},  // a digit gives the empty name
      {"*" + std::string(255, 'x'), "命令エラー", "長すぎるトークンです:" + std::string(254, 'x')},
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.script);
    const auto error = CatchFatal([&] { ScanLabels(*state); });
    EXPECT_EQ(error.caption, c.caption) << c.script;
    EXPECT_EQ(error.message, c.message) << c.script;
  }
}

// Builds `*l0` to `*l(count-1)`, one per line, so that no name repeats and the number of labels is
// the one thing being tested.
std::string ManyLabels(int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += Format("*l%d\n", i);
  return script;
}

TEST(ScanLabels, HoldsTenThousandLabels) {
  auto state = EngineWithScript(ManyLabels(10000));
  ScanLabels(*state);
  EXPECT_EQ(state->labels.Count(), 10000u);
  EXPECT_NE(state->labels.Find("l9999"), nullptr);

  // One label more than the table holds must end in a fatal error instead of being dropped.
  auto tooMany = EngineWithScript(ManyLabels(10001));
  const auto error = CatchFatal([&] { ScanLabels(*tooMany); });
  EXPECT_EQ(error.caption, "エラー");
  EXPECT_EQ(error.message, "ラベルが5000を超えました。");
}

TEST(JumpToLabel, FindsLabelsInAnyCaseAndLogsThemOnce) {
  auto state = EngineWithScript("*start\nx\n*Other\ny\n");
  ScanLabels(*state);
  for (const char* name : {"start", "START", "Start"}) {
    // Going back to 0 makes each jump visible; otherwise the position would still be 7 from the
    // round before.
    state->script.scriptPos = 0;
    JumpToLabel(*state, name);
    EXPECT_EQ(state->script.scriptPos, 7) << name;
  }
  JumpToLabel(*state, "other");
  EXPECT_EQ(state->script.scriptPos, 16);
  // Four jumps leave two entries, because the three spellings of `start` are logged as one name in
  // upper case.
  ASSERT_EQ(state->labelLog.Entries().size(), 2u);
  EXPECT_EQ(state->labelLog.Entries()[0], "START");
  EXPECT_EQ(state->labelLog.Entries()[1], "OTHER");
  EXPECT_TRUE(IsInLabelLog(*state, "Start"));
  EXPECT_FALSE(IsInLabelLog(*state, "x"));
}

TEST(JumpToLabel, AMissingLabelIsFatalAndNamedAsWritten) {
  auto state = EngineWithScript("*start\n");
  ScanLabels(*state);
  state->script.scriptPos = 3;
  const auto error = CatchFatal([&] { JumpToLabel(*state, "NoSuch"); });
  EXPECT_EQ(error.caption, "ラベルエラー");
  EXPECT_EQ(error.message, "ラベル*NoSuchは存在しません");
  // The lookup fails before anything changes, so the position stays at 3 and the log stays empty.
  // The message keeps the caller's spelling, not the lower-cased one.
  EXPECT_EQ(state->script.scriptPos, 3);
  EXPECT_TRUE(state->labelLog.Entries().empty());
}

TEST(LabelTable, AddRefusesANameItHolds) {
  LabelTable table;
  EXPECT_TRUE(table.Add(5, "a"));
  // A refused name leaves the first entry alone, so `a` still has position 5 and not 9.
  EXPECT_FALSE(table.Add(9, "a"));
  EXPECT_TRUE(table.Add(9, "b"));
  EXPECT_EQ(table.Find("a")->position, 5);
  EXPECT_EQ(table.Count(), 2u);
  table.Clear();
  EXPECT_EQ(table.Find("a"), nullptr);
  EXPECT_TRUE(table.Add(1, "a"));
}

}  // namespace
}  // namespace velmora
