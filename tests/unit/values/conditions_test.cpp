/*
 * Checks how ReadConditionList evaluates the condition of an `if` or `notif` line and where it
 * leaves the script position. Read loads a text and evaluates it, after which Rest shows what was
 * not consumed, so Rest is meaningful only after Read. The fixture's constructor sets up the
 * variables, aliases and logs that the conditions refer to. Errors arrive as FatalError and are
 * compared by caption and message.
 */
#include "values/conditions.h"

#include <gtest/gtest.h>

#include "values_fixture.h"

namespace velmora {
namespace {

struct ConditionCase {
  std::string_view text;
  // Set for notif, which negates each comparison before they are joined, not the joined result.
  // With %0 = 1 and %1 = 2, `%0 = 1 | %1 = 3` becomes false | true and so holds.
  bool negated;
  bool result;
  std::string_view rest;  // where the rest of the line starts
};

// %0 = 1, %1 = 2, $0 = "x"; alias flag = 1; file log holds "a.bmp"; label log holds "seen".
class ConditionTest : public ValuesTest {
 protected:
  ConditionTest() {
    Num(0) = 1;
    Num(1) = 2;
    Str(0) = "x";
    // Defined so that the failure of `flag = 1` below can't be put down to an unknown name; `one =
    // 1` with the same value is accepted.
    state.vars.numAliases.Add("flag", 1);
    state.vars.numAliases.Add("one", 1);
    state.fileLog.Add("a.bmp");
    // The label is logged without its star, while lchk is given `*seen`.
    state.labelLog.Add("seen");
  }
  bool Read(std::string_view text, bool negated) {
    Load(text);
    return ReadConditionList(state, negated);
  }
};

// A list joined by & stops at the first term that fails, so the invalid %4096 behind it is never
// read and stays in the rest. A list joined by | is read to its end even after a true term.
TEST_F(ConditionTest, ComparisonsAndLists) {
  const ConditionCase cases[] = {
      {"%0 = 1 mov %1,2", false, true, "mov %1,2"},
      {"%0==1", false, true, ""},
      {"%0 != 1", false, false, ""},
      {"%0 <> 2", false, true, ""},
      {"%0 < 2", false, true, ""},
      {"%0 <= 1", false, true, ""},
      {"%0 > 1", false, false, ""},
      {"%0 >= 2", false, false, ""},
      {"0-%1 < %0", false, true, ""},  // signed comparison
      {"%0+1 = %1*1 ", false, true, ""},
      {"one = 1", false, true, ""},
      {"%0 = 1 & %1 = 2 :goto", false, true, ":goto"},
      {"%0 = 1 && %1 = 3", false, false, ""},
      {"%0 = 2 & %4096 = 1", false, false, " %4096 = 1"},  // stops at the first false
      {"%0 = 2 | %1 = 2", false, true, ""},
      {"%0 = 2 || %1 = 3", false, false, ""},
      {"%0 = 1 | %1 = 3 | %1 = 4", false, true, ""},
      {R"($0 == "x")", false, true, ""},
      {R"("abc" < "abd")", false, true, ""},
      {R"("ab" < "abc")", false, true, ""},  // a prefix is smaller
      {R"("あ" > "z")", false, true, ""},    // bytes compare unsigned
      {R"("a"+$0 = "ax" text)", false, true, "text"},
      {R"(fchk "a.bmp")", false, true, ""},
      {R"(fchk "b.bmp")", false, false, ""},
      {"lchk *seen", false, true, ""},
      {"lchk *unseen", false, false, ""},
      {"%0 = 2", true, true, ""},
      {"%0 = 1", true, false, ""},
      {"%0 = 1 & %1 = 1", true, false, " %1 = 1"},
      {"%0 = 2 & %1 = 3", true, true, ""},
      {"%0 = 1 | %1 = 3", true, true, ""},  // notif with |: true when any condition fails
      {"%0 = 1 | %1 = 2", true, false, ""},
  };
  for (const ConditionCase& c : cases) {
    EXPECT_EQ(Read(c.text, c.negated), c.result) << c.text << (c.negated ? " (notif)" : "");
    // A command following the condition starts at this position: `%0 = 1 mov %1,2` must leave `mov
    // %1,2`, with the blank skipped.
    EXPECT_EQ(Rest(), Sjis(c.rest)) << c.text;
  }
}

// In the mixed lists the first two terms don't end the reading early, so the second operator is
// reached and refused. `%0 = 1 | %4096 = 1` fails although its first term is true, because | still
// reads the second.
TEST_F(ConditionTest, Errors) {
  struct Case {
    std::string_view text;
    std::string_view caption;
    std::string_view message;
  } cases[] = {
      {"%0 ! 1", "エラー", "if条件式が間違っています。"},
      {"%0 1", "エラー", "if条件式が間違っています。"},
      {"%0 =< 1", "構文エラー", "数字がくるべきところに数字がありません。"},  // "=" then no operand
      {"flag = 1", "エラー", "if条件式が間違っています。"},
      {"lab = 1", "エラー", "if条件式が間違っています。"},
      {"%0 = 1 & %1 = 2 | %1 = 2", "エラー", "&と|は混在させないでください。"},
      {"%0 = 1 | %1 = 2 & %1 = 2", "エラー", "&と|は混在させないでください。"},
      {"%0 = 1 | %4096 = 1", "エラー", "変数番号が範囲外をさしています。"},
      {R"($0 = 1)", "構文エラー", "文字列が来るべきところに文字列がありません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectFailure(FailureOf([&] { Read(c.text, false); }), c.caption, c.message);
  }
}

TEST_F(ConditionTest, LogChecksAreRefusedInTheDefineBlock) {
  state.interp.defineMode = true;
  ExpectFailure(FailureOf([&] { Read(R"(fchk "a.bmp")", false); }), "エラー",
                "fchk条件式は、定義ブロックでは使えません。");
  ExpectFailure(FailureOf([&] { Read("lchk *seen", false); }), "エラー", "lchk条件式は、定義ブロックでは使えません。");
  // A plain comparison still works in define mode; the refusal concerns the log checks.
  EXPECT_TRUE(Read("%0 = 1", false));
}

}  // namespace
}  // namespace velmora
