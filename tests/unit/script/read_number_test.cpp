// Numeric expressions as the command readers see them: precedence, signs,
// truncation, the zero divisor, parentheses and long literals.
#include <gtest/gtest.h>

#include "script_test_support.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

using testing::CatchFatal;
using testing::EngineWithScript;

// One expression with its result and the place where reading stops; `'\0'` stands for the end of
// the script.
struct ValueCase {
  const char* text;
  int32_t value;
  char next;  // the byte the expression stops on
};

class ReadNumberTest : public ::testing::Test {
 protected:
  // Builds an engine whose script is the expression, with `%1` = 5, `%2` = -4 and the alias `five`
  // = 5 for the cases that use names.
  std::unique_ptr<EngineState> Engine(const char* text) {
    auto state = EngineWithScript(text);
    state->vars.nums[1] = 5;
    state->vars.nums[2] = -4;
    state->vars.numAliases.Add("five", 5);
    return state;
  }
};

TEST_F(ReadNumberTest, EvaluatesExpressions) {
  // A sign is an addition or subtraction whose left side may be missing and then counts as 0. So
  // `2*-3` is (2*0) - 3 = -3, and `%1*-1` is (5*0) - 1 = -1. Division truncates towards zero, and
  // `mod` takes the sign of its left operand. Results wrap to 32 bits: 65536*65536 is 2^32, which
  // leaves 0. Operators of one level group from the left: 100/10/5 is 10/5 = 2.
  const ValueCase cases[] = {
      {"42", 42, '\0'},
      {"1+2*3", 7, '\0'},
      {"(1+2)*3", 9, '\0'},
      {"10-2-3", 5, '\0'},
      {"100/10/5", 2, '\0'},
      {"2*3*4", 24, '\0'},
      {"1+2*3-4/2", 5, '\0'},
      {"2*(3+4)*2", 28, '\0'},
      {"((2))", 2, '\0'},
      {"2*(1+(2*3))", 14, '\0'},
      {" 1 + 2 ,", 3, ','},
      {"1 2", 1, '2'},
      {"5,6", 5, ','},
      {"7 mod 3", 1, '\0'},
      {"7 MoD\t3", 1, '\0'},
      {"7 mod\n3", 1, '\0'},
      {"3 mod5", 3, 'm'},      // mod needs a blank after it
      {"-7 mod 3", -1, '\0'},  // 0 - (7 mod 3)
      {"(0-7) mod 3", -1, '\0'},
      {"7 mod (0-3)", 1, '\0'},
      {"7/2", 3, '\0'},
      {"-7/2", -3, '\0'},
      {"(0-7)/2", -3, '\0'},
      {"7/(0-2)", -3, '\0'},
      {"2*-3", -3, '\0'},  // a sign binds at the additive level
      {"%1*-1", -1, '\0'},
      {"-%1", -5, '\0'},
      {"- 3", -3, '\0'},
      {"%1*%2", -20, '\0'},
      {"%1 * %2 ]", -20, ']'},
      {"[1+2]*2", 6, '\0'},
      {"five*2", 10, '\0'},
      {"2147483647+1", INT32_MIN, '\0'},
      {"0-2147483647-1", INT32_MIN, '\0'},
      {"65536*65536", 0, '\0'},
      {"123456789012345678", static_cast<int32_t>(123456789012345678 & 0xFFFFFFFF), '\0'},
  };
  for (const ValueCase& c : cases) {
    auto state = Engine(c.text);
    EXPECT_EQ(ReadNumber(*state), c.value) << c.text;
    // Blanks after the expression are consumed, so the reader stops on the comma, bracket or next
    // token that its caller has to handle.
    EXPECT_EQ(state->script.Here(), c.next) << c.text;
  }
}

TEST_F(ReadNumberTest, ReportsBadExpressions) {
  struct Case {
    const char* text;
    const char* caption;
    const char* message;
  };
  const char* kError = "エラー";
  // Division and `mod` by zero share a caption but have their own messages. A stray closing
  // parenthesis gives the bracket message in `1+2),` but the general one in `1)`. Literals may
  // have 18 digits; the nineteenth is fatal and the message quotes the 18 before it. Variable
  // numbers 4096 and -1 both lie outside the range.
  const Case cases[] = {
      {"1/0", "０除算エラー", "０で除算しました。"},
      {"5 mod 0", "０除算エラー", "０で剰余演算しました。"},
      {"7/-2", "０除算エラー", "０で除算しました。"},  // (7/0) - 2
      {"1/(1-1)", "０除算エラー", "０で除算しました。"},
      {"(1+2,", kError, "式のカッコの対応が間違っています"},
      {"((1)+2 x", kError, "式のカッコの対応が間違っています"},
      {"1+2),", kError, "式のカッコの対応が間違っています"},
      {"*3", kError, "式が間違っています"},
      {"1+*2", kError, "式が間違っています"},
      {"1 mod mod 2", kError, "式が間違っています"},
      {"1+", kError, "式が間違っています"},
      {"1)", kError, "式が間違っています"},
      {"()", kError, "式が間違っています"},
      {"[1+2", kError, "数値の記述に間違いがあります"},
      {"1234567890123456789", "構文エラー", "数字が長すぎます。:123456789012345678"},
      {"nosuch", "構文エラー", "数字がくるべきところに数字がありません。"},
      {"", kError, "式が間違っています"},
      {"%4096", kError, "変数番号が範囲外をさしています。"},
      {"%-1", kError, "変数番号が範囲外をさしています。"},
  };
  for (const Case& c : cases) {
    // Each case needs its own engine, because a fatal error leaves the script position wherever
    // reading broke off.
    auto state = Engine(c.text);
    const auto error = CatchFatal([&] { ReadNumber(*state); });
    EXPECT_EQ(error.caption, c.caption) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

}  // namespace
}  // namespace velmora
