/*
 * Runs the define-phase commands that declare arrays, variable limits and aliases, and checks the
 * tables they fill in `state.vars`. Define looks up a statement's command word in ValueCommands()
 * and calls its handler; DefineFailure does the same but returns the FatalError raised, if any.
 * Statements in one test share the state, so later ones meet the arrays, limits and names that
 * earlier ones left. Tests of table limits fill the tables directly and then try one more entry.
 */
#include "values/value_commands.h"

#include <gtest/gtest.h>

#include "values/value_readers.h"
#include "values_fixture.h"

namespace velmora {
namespace {

class ValueCommandTest : public ValuesTest {
 protected:
  void Define(std::string_view statement) { Run(ValueCommands(), statement); }
  std::optional<FatalError> DefineFailure(std::string_view statement) {
    return FailureOf([&] { Define(statement); });
  }
};

TEST_F(ValueCommandTest, DimDeclaresZeroedRowMajorArrays) {
  Define("dim ?1[2][3]");
  // The array number is an expression and may be negative: 0-4 declares array -4. Its highest
  // index 5 means 6 elements, which with the 3 * 4 = 12 of the first array makes 18.
  Define("dim ?[0-4][5]");
  ASSERT_EQ(state.vars.arrays.size(), 2u);
  const ArrayRecord& first = state.vars.arrays[0];
  EXPECT_EQ(first.number, 1);
  EXPECT_EQ(first.sizes, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(first.elements, std::vector<int32_t>(12, 0));
  EXPECT_EQ(state.vars.arrays[1].number, -4);
  EXPECT_EQ(state.vars.arrays[1].elements.size(), 6u);
  EXPECT_EQ(state.vars.arrayElementCount, 18u);
  Load("?1[2][1]");
  // ReadArrayElement returns a reference into the table, so assigning to it changes the stored
  // element.
  ReadArrayElement(state) = 5;
  EXPECT_EQ(first.elements[2 * 4 + 1], 5);
}

// An index of 16777216 means 16777217 elements, one too many. The three sizes of 2147483647
// multiply to 2^93, which would wrap to 0 in 64 bits, so the limit has to be checked before the
// product overflows.
TEST_F(ValueCommandTest, DimRefusesWhatTheTableCannotHold) {
  const struct {
    std::string_view statement;
    std::string_view message;
  } cases[] = {
      {"dim 1[2]", "Dim文の第一引数は~数字です。"},
      {"dim ?1", "配列変数指定が間違っています。"},
      {"dim ?1[2", "配列変数指定が間違っています。"},
      {"dim ?1[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]",
       "配列の次元が多すぎます（最大20次元）。"},
      {"dim ?1[2147483647][2147483647][2147483647]", "配列の要素が多すぎます。"},
      {"dim ?1[16777216]", "配列の要素が多すぎます。"},
      {"dim ?1[-1]", "配列の大きさが間違っています（第1次元 -1）"},
      {"dim ?1[2][-2147483648]", "配列の大きさが間違っています（第2次元 -2147483648）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    ExpectFailure(DefineFailure(c.statement), "エラー", c.message);
    // A refused dim must leave no partly declared array behind.
    EXPECT_TRUE(state.vars.arrays.empty());
  }
  Define("dim ?1[16777215]");  // exactly the room there is
  ExpectFailure(DefineFailure("dim ?2[0]"), "エラー", "配列の要素が多すぎます。");
  // The table is full here, yet the error is the double declaration, so that check comes before
  // the one for room.
  ExpectFailure(DefineFailure("dim ?1[0]"), "エラー", "配列変数の二重宣言です。");
}

TEST_F(ValueCommandTest, DimRefusesMoreThan4096Arrays) {
  // The records are added without dim, and 5000 is a fresh number, so the number of arrays is what
  // stops the declaration.
  for (int n = 0; n < 4096; ++n) state.vars.arrays.push_back({n, {0}, {0}});
  ExpectFailure(DefineFailure("dim ?5000[0]"), "エラー", "配列が多すぎます（最大4096個）。");
  EXPECT_EQ(state.vars.arrays.size(), 4096u);
}

TEST_F(ValueCommandTest, IntlimitMaintainsTheLimitedList) {
  Num(3) = 7;
  Define("intlimit 5,0,100");
  // The first argument is a value, not a variable to limit: %3 holds 7, so variable 7 gets the
  // range.
  Define("intlimit %3,-5,5");
  Define("intlimit 5, 10 , 20");  // a second range replaces the first
  EXPECT_EQ(state.vars.limitedVariables, (std::vector<int>{5, 7}));
  EXPECT_EQ(state.vars.lowerLimits[5], 10);
  EXPECT_EQ(state.vars.upperLimits[5], 20);
  Num(5) = 150;
  Num(7) = -6;
  ClampToLimits(state.vars);
  EXPECT_EQ(Num(5), 20);
  EXPECT_EQ(Num(7), -5);
  // The empty range 0 to -1 takes variable 5 off the list, after which clamping leaves its 150
  // alone.
  Define("intlimit 5,0,-1");
  EXPECT_EQ(state.vars.limitedVariables, (std::vector<int>{7}));
  Define("intlimit 6,0,-1");  // removing a range that was never set
  EXPECT_EQ(state.vars.limitedVariables, (std::vector<int>{7}));
  Num(5) = 150;
  ClampToLimits(state.vars);
  EXPECT_EQ(Num(5), 150);
}

TEST_F(ValueCommandTest, IntlimitChecksTheVariableNumber) {
  for (const std::string_view statement : {"intlimit 4096,0,1", "intlimit -1,0,1", "intlimit %[4095+1],0,1"}) {
    SCOPED_TRACE(statement);
    ExpectFailure(DefineFailure(statement), "エラー", "変数番号が範囲外をさしています。");
  }
  EXPECT_TRUE(state.vars.limitedVariables.empty());
  Define("intlimit 4095,1,2");
  EXPECT_EQ(state.vars.limitedVariables, (std::vector<int>{4095}));
}

TEST_F(ValueCommandTest, AliasesAreSeparateLowerCaseNameSpaces) {
  Define("numalias Five,2+3");
  Define("stralias five,\"五\"+\"つ\"");
  ASSERT_NE(state.vars.numAliases.Find("five"), nullptr);
  EXPECT_EQ(*state.vars.numAliases.Find("five"), 5);
  EXPECT_EQ(*state.vars.strAliases.Find("five"), Sjis("五つ"));
  // Names are lowered when defined, but Find compares exactly, so callers must pass the name in
  // lower case.
  EXPECT_EQ(state.vars.numAliases.Find("Five"), nullptr);
  ExpectFailure(DefineFailure("numalias FIVE,6"), "エラー", "数字エイリアスfiveが二重定義されています。");
  ExpectFailure(DefineFailure("stralias five,\"x\""), "エラー", "文字列エイリアスfiveが二重定義されています。");
  // The refused redefinition must not have overwritten the first value.
  EXPECT_EQ(*state.vars.numAliases.Find("five"), 5);
  ExpectFailure(DefineFailure("numalias six 6"), "構文エラー", "コンマが必要なところにコンマが有りません。");
}

TEST_F(ValueCommandTest, AliasTablesHold10000Names) {
  // Both tables are filled to their limit directly, and each then refuses one more name with its
  // own message.
  for (int n = 0; n < 10000; ++n) {
    state.vars.numAliases.Add(Format("n%d", n), n);
    state.vars.strAliases.Add(Format("s%d", n), "");
  }
  ExpectFailure(DefineFailure("numalias extra,1"), "エラー", "数字エイリアスが多すぎます。");
  ExpectFailure(DefineFailure("stralias extra,\"\""), "エラー", "文字列エイリアスが多すぎます。");
}

}  // namespace
}  // namespace velmora
