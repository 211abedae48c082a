/*
 * Checks the readers that take numbers, array elements and strings from script text. Each
 * fixture's Read loads a text, which puts the script position back to 0, and calls the reader;
 * Rest then tells where the reader stopped. The fixture constructors fill the variables, arrays,
 * aliases and logs that the expressions use, and ArrayTest adds its arrays to the values of
 * NumberTest. Bad input must raise a FatalError, which the error tables compare by caption and
 * message.
 */
#include <gtest/gtest.h>

#include "values/value_readers.h"
#include "values_fixture.h"

namespace velmora {
namespace {

struct NumberCase {
  std::string_view text;
  int32_t value;
  std::string_view rest;  // what is left after the expression
};

// Variables: %1 = 5, %3 = 4, %4 = 9; alias five = 5.
class NumberTest : public ValuesTest {
 protected:
  NumberTest() {
    Num(1) = 5;
    Num(3) = 4;
    Num(4) = 9;
    state.vars.numAliases.Add("five", 5);
  }
  int32_t Read(std::string_view text) {
    Load(text);
    return ReadNumber(state);
  }
};

// A minus without a left operand gets a 0 put before it and keeps its low precedence. So -7/2 is 0
// - (7/2) = -3, %1*-1 is (5 * 0) - 1 = -1, and --5 is 0 - 0 - 5 = -5. Equal precedence goes left
// to right: 100/7*7 is 14 * 7 = 98. %%3 looks up twice, %3 = 4 and then %4 = 9. `mod` needs a
// blank after it, so `3 mod2` ends at 3.
TEST_F(NumberTest, PrecedenceSignsAndRounding) {
  const NumberCase cases[] = {
      {"1+2*3", 7, ""},
      {"(1+2)*3", 9, ""},
      {"2*(3+4)*5", 70, ""},
      {"((2))", 2, ""},
      {"(1+2)*(3+4)", 21, ""},
      {"1-(2-3)", 2, ""},
      {"10-2-3", 5, ""},
      {"100/7*7", 98, ""},
      {"7 mod 3", 1, ""},
      {"7 MoD 3", 1, ""},
      {"7 mod\t3", 1, ""},
      {"-7 mod 3", -1, ""},     // 0 - (7 mod 3)
      {"(0-7) mod 3", -1, ""},  // the sign of the dividend
      {"7 mod (0-3)", 1, ""},
      {"(0-7)/2", -3, ""},  // toward zero
      {"-7/2", -3, ""},
      {"2*-3", -3, ""},  // (2 * 0) - 3
      {"%1*-1", -1, ""},
      {"- 5", -5, ""},
      {"--5", -5, ""},
      {"2147483647+1", INT32_MIN, ""},  // wraps
      {"65536*65536", 0, ""},
      {"-2147483648", INT32_MIN, ""},
      {"123456789012345678", -1506741426, ""},  // the low 32 bits
      {"[1+2]*3", 9, ""},
      {"%%3", 9, ""},
      {"%[1+2]", 4, ""},
      {"five*2", 10, ""},
      {"  3  ", 3, ""},
      {"1 2", 1, "2"},
      {"1,5", 1, ",5"},
      {"1+2 mov", 3, "mov"},
      {"3 mod2", 3, "mod2"},
      {"%1\n", 5, "\n"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(Read(c.text), c.value) << c.text;
    // Blanks after the expression are consumed, but a newline is not: `1 2` leaves `2`, while
    // `%1\n` leaves the newline.
    EXPECT_EQ(Rest(), c.rest) << c.text;
  }
}

// Shared by the number, array and string error tables. The texts are UTF-8, and ExpectFailure
// converts the expected ones before comparing.
struct FailureCase {
  std::string_view text;
  std::string_view caption;
  std::string_view message;
};

// A missing operand gives different errors depending on what follows: `1+` at the end of the text
// is a malformed expression, but `1+` before a newline is a missing number. A literal may have 18
// digits; the 19th is refused, and the message quotes the first 18.
TEST_F(NumberTest, Errors) {
  const FailureCase cases[] = {
      {"1/0", "０除算エラー", "０で除算しました。"},
      {"7/-2", "０除算エラー", "０で除算しました。"},  // (7 / 0) - 2
      {"1 mod 0", "０除算エラー", "０で剰余演算しました。"},
      {"(1+2,", "エラー", "式のカッコの対応が間違っています"},
      {"*2", "エラー", "式が間違っています"},
      {"1+", "エラー", "式が間違っています"},
      {"1+*2", "エラー", "式が間違っています"},
      {"mod 2", "エラー", "式が間違っています"},
      {")", "エラー", "式が間違っています"},
      {"5(3)", "エラー", "式のカッコの対応が間違っています"},  // 3 ends the expression inside the bracket
      {"(1)(2)", "エラー", "式のカッコの対応が間違っています"},
      {"(1)+2)", "エラー", "式が間違っています"},
      {"[1+2,", "エラー", "数値の記述に間違いがあります"},
      {"1234567890123456789", "構文エラー", "数字が長すぎます。:123456789012345678"},
      {"%4096", "エラー", "変数番号が範囲外をさしています。"},
      {"%-1", "エラー", "変数番号が範囲外をさしています。"},
      {"%[4095+1]", "エラー", "変数番号が範囲外をさしています。"},
      {"abc", "構文エラー", "数字がくるべきところに数字がありません。"},
      {",", "構文エラー", "数字がくるべきところに数字がありません。"},
      {"1+\n", "構文エラー", "数字がくるべきところに数字がありません。"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectFailure(FailureOf([&] { Read(c.text); }), c.caption, c.message);
  }
}

TEST_F(NumberTest, LongExpressionsAndDeepNesting) {
  // More tokens than the inline room, and brackets nested deeply.
  ByteString sum = "1";
  for (int i = 0; i < 500; ++i) sum += "+1";
  EXPECT_EQ(Read(sum), 501);
  // 200 brackets around 2, then times 3, gives 6.
  ByteString nested(200, '(');
  nested += "2" + ByteString(200, ')') + "*3";
  EXPECT_EQ(Read(nested), 6);
  // Variable 8 holds its own number, so each of the 200 chained lookups yields 8 again and the
  // result is known at any depth.
  Num(8) = 8;
  EXPECT_EQ(Read(ByteString(200, '%') + "8"), 8);
}

// The limit lies above the 200 levels accepted in the previous test and below these 100000. Each
// nesting form is tried alone, since each must stop with a FatalError before the recursion uses up
// the stack.
TEST_F(NumberTest, NestingBeyondWhatScriptsWriteStops) {
  for (const ByteString& text : {ByteString(100000, '%') + "1", ByteString(100000, '[') + "1",
                                 ByteString(100000, '(') + "1", "?" + ByteString(100000, '?') + "1"}) {
    ExpectFailure(FailureOf([&] { Read(text); }), "エラー", "式の入れ子が深すぎます。");
  }
}

// Declares ?1[2][3] and ?7[4] with known elements.
class ArrayTest : public NumberTest {
 protected:
  ArrayTest() {
    // A declared size is the highest index, so a dimension holds one element more: [2][3] has 3 *
    // 4 = 12 elements, and [4] has 5.
    state.vars.arrays.push_back({1, {2, 3}, std::vector<int32_t>(12)});
    state.vars.arrays.push_back({7, {4}, {10, 11, 12, 13, 14}});
    // Row-major position of [2][3]: 2 * 4 + 3 = 11.
    state.vars.arrays[0].elements[11] = 42;
    state.vars.arrays[0].elements[4] = 8;  // [1][0]
  }
};

// The array number and the indices are full expressions. ?[3+4][1+1] is ?7[2] = 12, doubled to 24,
// and ?7[?7[0]-10] is ?7[0] = 10.
TEST_F(ArrayTest, ElementsAreRowMajor) {
  EXPECT_EQ(Read("?1[2][3]"), 42);
  EXPECT_EQ(Read("?1[1][0]+1"), 9);
  EXPECT_EQ(Read("?1[0][0]"), 0);
  EXPECT_EQ(Read("?7[4]"), 14);
  EXPECT_EQ(Read("?7[ %3 ]"), 14);
  EXPECT_EQ(Read("?[3+4][1+1]*2"), 24);
  EXPECT_EQ(Read("?7[?7[0]-10]"), 10);
}

// The message counts dimensions from 1 and names the highest valid index. Too few and too many
// indices share one error, and even a long run of them must end in that error.
TEST_F(ArrayTest, Errors) {
  const FailureCase cases[] = {
      {"?1[3][0]", "エラー", "配列の添字が宣言された範囲を超えています（第1次元 最大値2 指定値3）"},
      {"?1[0][4]", "エラー", "配列の添字が宣言された範囲を超えています（第2次元 最大値3 指定値4）"},
      {"?1[-1][0]", "エラー", "配列の添字が宣言された範囲を超えています（第1次元 最大値2 指定値-1）"},
      {"?1[1]", "エラー", "配列の添字指定が間違っています。"},
      {"?1[1][1][1]", "エラー", "配列の添字指定が間違っています。"},
      {"?1[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]", "エラー",
       "配列の添字指定が間違っています。"},
      {"?2[0]", "エラー", "未宣言の配列変数を使いました。"},
      {"?1[0,0]", "エラー", "配列変数指定が間違っています。"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectFailure(FailureOf([&] { Read(c.text); }), c.caption, c.message);
  }
}

// Unlike ReadNumber, this reader takes one operand and leaves any operator after it: `%1+2` gives
// 5 and leaves `+2`.
TEST_F(NumberTest, ElementReaderReadsOneElement) {
  Load("%1+2");
  EXPECT_EQ(ReadNumericElement(state), 5);
  EXPECT_EQ(Rest(), "+2");
  Load("[2*3] x");
  EXPECT_EQ(ReadNumericElement(state), 6);
  EXPECT_EQ(Rest(), " x");  // no blanks skipped after a bracket
  Load("-12 x");
  EXPECT_EQ(ReadNumericElement(state), -12);
  EXPECT_EQ(Rest(), "x");
}

struct StringCase {
  std::string_view text;
  std::string_view value;
  std::string_view rest;
};

// $1 = "X"; string alias name = "花子"; label log holds "seen"; file log holds "a.bmp".
class StringTest : public ValuesTest {
 protected:
  StringTest() {
    Str(1) = "X";
    state.vars.strAliases.Add("name", Sjis("花子"));
    state.labelLog.Add("seen");
    state.fileLog.Add("a.bmp");
  }
  ByteString Read(std::string_view text) {
    Load(text);
    // Filled beforehand so that a reader that appended to the value, or left it alone for an empty
    // string, would be noticed.
    ByteString value = "left over";
    ReadString(state, value);
    return value;
  }
};

// A bracketed file name or label followed by two strings picks the first if the name is in its
// log, otherwise the second. File names match without regard to case, as A.BMP finds a.bmp. Two
// strings without a + are not joined; the second stays unread.
TEST_F(StringTest, ElementsAndJoins) {
  const StringCase cases[] = {
      {R"("abc"+$1+"def")", "abcXdef", ""},
      {R"( "abc" + $1 + name ,next)", "abcX花子", ",next"},
      {R"($[0+1])", "X", ""},
      {R"($%2)", "", ""},  // %2 holds 0, and $0 is empty
      {R"(("a.bmp") "seen" "new")", "seen", ""},
      {R"(("b.bmp") "seen" "new")", "new", ""},
      {R"(("A.BMP") "seen" "new")", "seen", ""},
      {R"([*seen] "yes" "no")", "yes", ""},
      {R"([*other] "yes" "no")", "no", ""},
      {R"("あ" "い")", "あ", "\"い\""},
  };
  for (const StringCase& c : cases) {
    EXPECT_EQ(Read(c.text), Sjis(c.value)) << c.text;
    EXPECT_EQ(Rest(), Sjis(c.rest)) << c.text;
  }
}

TEST_F(StringTest, Errors) {
  const FailureCase cases[] = {
      {"$4096", "エラー", "文字列変数番号が範囲外です。"},
      {"$-1", "エラー", "文字列変数番号が範囲外です。"},
      {"nobody", "構文エラー", "文字列が来るべきところに文字列がありません。"},
      {"5", "構文エラー", "文字列が来るべきところに文字列がありません。"},
      {R"(("a.bmp" "x" "y")", "エラー", "ファイル文字列指定は(\"ファイル名\")という形式です。"},
      {R"([*seen "x" "y")", "エラー", "ファイル文字列指定は(\"ファイル名\")という形式です。"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectFailure(FailureOf([&] { Read(c.text); }), c.caption, c.message);
  }
}

// The limit of 8190 bytes applies to the whole result, whether it is one literal or a join: 4095 +
// 4095 just fits, and one more byte fails in both forms.
TEST_F(StringTest, LengthLimit) {
  const ByteString limit(8190, 'a');
  EXPECT_EQ(Read("\"" + limit + "\"").size(), 8190u);
  Str(2) = ByteString(4095, 'b');
  EXPECT_EQ(Read("$2+$2").size(), 8190u);
  ExpectFailure(FailureOf([&] { Read("\"" + limit + "a\""); }), "エラー", "文字列が長すぎます。");
  ExpectFailure(FailureOf([&] { Read("$2+$2+\"c\""); }), "エラー", "文字列が長すぎます。");
}

}  // namespace
}  // namespace velmora
