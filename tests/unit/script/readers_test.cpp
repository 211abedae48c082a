/*
 * Checks the low-level readers that commands use to take their arguments from the script. Those
 * that work on the script start at its current position, return or fill in a value and leave the
 * position behind what they consumed, so the tests compare both value and end offset. Others work
 * on a plain text buffer with an index and do not touch the script. Bad input is raised as a fatal
 * error, which `CatchFatal` turns into a caption and a message.
 */
#include "script/readers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "script_test_support.h"

namespace velmora {
namespace {

using testing::CatchFatal;
using testing::EngineWithScript;

constexpr const char* kSyntaxError = "構文エラー";

TEST(SkipBlanks, StopsAtTheFirstByteThatIsNoBlank) {
  struct Case {
    const char* text;
    int32_t afterBlanks;
    int32_t afterBlanksAndLines;
  };
  // Blanks are space and tab. In `" \n x"` the plain version stops at the line feed, offset 1,
  // while the other crosses it and reaches 3.
  const Case cases[] = {
      {"x", 0, 0},      {" \t x", 3, 3}, {" \n x", 1, 3},
      {"\n\t\n", 0, 3}, {"\r x", 0, 0},  // CR is neither a blank nor a line end
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    // The return value is the byte at the new position, which lets a caller decide on it without
    // reading again.
    EXPECT_EQ(SkipBlanks(state->script), state->script.At(c.afterBlanks)) << c.text;
    EXPECT_EQ(state->script.scriptPos, c.afterBlanks) << c.text;
    // Rewinds, so that the second function starts from the same place as the first.
    state->script.scriptPos = 0;
    SkipBlanksAndLines(state->script);
    EXPECT_EQ(state->script.scriptPos, c.afterBlanksAndLines) << c.text;
  }
}

TEST(ExpectComma, ConsumesBlanksOneCommaAndBlanks) {
  struct Case {
    const char* text;
    int32_t end;
  };
  // In the second case the comma is at offset 2 and three blanks follow, so reading ends at 6. A
  // second comma is left for the next reader, and so is a line feed.
  const Case cases[] = {
      {",x", 1},
      {" \t, \t x", 6},
      {",,", 1},  // one comma only
      {",\n", 1},
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    EXPECT_EQ(ExpectComma(state->script), state->script.At(c.end)) << c.text;
    EXPECT_EQ(state->script.scriptPos, c.end) << c.text;
  }
}

TEST(ExpectComma, MissingCommaIsFatal) {
  // A line feed or a semicolon before the comma is not skipped, so an argument list cannot run on
  // into the next line or past a comment.
  for (const char* text : {"", " \n,", "x,", " ;,", "\t"}) {
    auto state = EngineWithScript(text);
    const auto error = CatchFatal([&] { ExpectComma(state->script); });
    EXPECT_EQ(error.caption, kSyntaxError) << text;
    EXPECT_EQ(error.message, "コンマが必要なところにコンマが有りません。") << text;
  }
}

TEST(ReadWord, ReadsLowerCasedWordsAndTheBlanksAfterThem) {
  struct Case {
    std::string text;
    std::string word;
    int32_t end;
  };
  // A word starts with a letter or underscore and may go on with digits. Blanks on both sides are
  // consumed: in the second case 3 blanks, 3 letters and 2 tabs end at 8. When no word starts
  // here, leading blanks are still consumed and the result is empty.
  const Case cases[] = {
      {"mov %0", "mov", 4},    {"  \tMOV\t\t%0", "mov", 8}, {"Lsp2_x,", "lsp2_x", 6},
      {"_End", "_end", 4},     {"a1b2 c", "a1b2", 5},       {"9abc", "", 0},  // no digit first: nothing consumed
      {"  9abc", "", 2},                                                      // only the blanks
      {"ab\x82\xa0", "ab", 2},                                                // a two-byte character ends the word
      {"ab-c", "ab", 2},       {"ab\nc", "ab", 2},
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    // The old content must be replaced even if no word is found; otherwise a caller would act on
    // the previous command.
    ByteString word = "old";
    const char next = ReadWord(state->script, word);
    EXPECT_EQ(word, c.word) << c.text;
    EXPECT_EQ(state->script.scriptPos, c.end) << c.text;
    EXPECT_EQ(next, state->script.At(c.end)) << c.text;
  }
}

TEST(ReadWord, AcceptsAWordOf254Characters) {
  // 1 + 252 + 1 = 254 characters, the longest word accepted. The last one is a digit, so the limit
  // is tried on a mixed word.
  const std::string word = "W" + std::string(252, 'a') + "9";
  auto state = EngineWithScript(word + " x");
  ByteString read;
  EXPECT_EQ(ReadWord(state->script, read), 'x');
  EXPECT_EQ(read, "w" + std::string(252, 'a') + "9");
}

TEST(ReadWord, AWordOf255CharactersIsFatal) {
  auto state = EngineWithScript("b" + std::string(254, 'A'));
  ByteString read;
  const auto error = CatchFatal([&] { ReadWord(state->script, read); });
  EXPECT_EQ(error.caption, "命令エラー");
  // The message holds the 254 characters read before the limit, already in lower case.
  EXPECT_EQ(error.message, "長すぎるトークンです:b" + std::string(253, 'a'));
}

TEST(ReadLabel, ReadsStarNamesAndStringValues) {
  struct Case {
    const char* text;
    const char* name;
    int32_t end;
  };
  // A bare label goes through the word reader and is lower-cased, while a string expression is
  // evaluated whole and loses just its leading star. `"*a"+"B"` gives `*aB` and so the name `aB`.
  // An empty name is accepted here in both forms.
  const Case cases[] = {
      {"*Start  ,", "start", 8},
      {" \t*a_1\n", "a_1", 6},
      {"*9abc", "", 1},              // digits do not start a word
      {"* x", "x", 3},               // the word reader skips blanks first
      {"\"*LaBeL\" x", "LaBeL", 9},  // a string keeps its case
      {"\"*\"", "", 3},
      {"\"*a\"+\"B\"", "aB", 8},  // a whole string expression
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    EXPECT_EQ(ReadLabel(*state), c.name) << c.text;
    EXPECT_EQ(state->script.scriptPos, c.end) << c.text;
  }
}

TEST(ReadLabel, ReadsAStringVariableHoldingTheLabel) {
  auto state = EngineWithScript("$3 x");
  // The star belongs to the variable's value and is removed like that of a literal, while the
  // capital stays.
  state->vars.strs[3] = "*Go";
  EXPECT_EQ(ReadLabel(*state), "Go");
  EXPECT_EQ(state->script.Here(), 'x');
}

TEST(ReadLabel, ReportsStringsWithoutStarAndMissingLabels) {
  struct Case {
    const char* text;
    const char* caption;
    const char* message;
  };
  const char* kNoStar = "ラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*ではありません。";
  const char* kNoLabel = "ラベル名が来るべきところにラベル名が来ませんでした。";
  // The first byte decides which error appears. Something that reads as a string but has no star,
  // even an empty one, is a runtime error; anything else is a syntax error. A label on the next
  // line is not reached.
  const Case cases[] = {
      {"\"start\"", "実行時エラー", kNoStar}, {"\"\"", "実行時エラー", kNoStar},
      {"$0", "実行時エラー", kNoStar},  // an empty variable
      {"start", kSyntaxError, kNoLabel},      {"", kSyntaxError, kNoLabel},
      {"\n*start", kSyntaxError, kNoLabel},
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    const auto error = CatchFatal([&] { ReadLabel(*state); });
    EXPECT_EQ(error.caption, c.caption) << c.text;
    EXPECT_EQ(error.message, c.message) << c.text;
  }
}

TEST(ReadColour, ReadsSixHexDigitsInAnyCase) {
  struct Case {
    const char* text;
    int32_t colour;
    int32_t end;
  };
  // Reading takes exactly six digits. In `#FFFFFF1` the last 1 stays in the script at offset 7,
  // but in a string the extra digit is dropped with the rest of the string. Blanks are skipped
  // after a string and not after a literal, hence 10 and 7.
  const Case cases[] = {
      {"#75fe1b", 0x75fe1b, 7},
      {"#ABCdef ,", 0xabcdef, 7},  // no blanks skipped after the literal
      {"#000000", 0, 7},
      {"#FFFFFF1", 0xffffff, 7},
      {"\"#ff0080\" ,", 0xff0080, 10},  // a string, and its blanks
      {"\"x01A2b3\"", 0x01a2b3, 9},     // the string's first byte is not looked at
      {"\"#1234567\"", 0x123456, 10},
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    EXPECT_EQ(ReadColour(*state), c.colour) << c.text;
    EXPECT_EQ(state->script.scriptPos, c.end) << c.text;
  }
}

TEST(ReadColour, AStringVariableGivesTheSameValueAsTheLiteral) {
  auto state = EngineWithScript("$1");
  state->vars.strs[1] = "#75FE1b";
  EXPECT_EQ(ReadColour(*state), 0x75fe1b);
}

TEST(ReadColour, AnythingButSixHexDigitsIsFatal) {
  // A sign or blank among the digits fails too, so the six characters are checked one by one and
  // not handed to a lenient number parser.
  for (const char* text : {"#12345g", "#12 456", "#-12345", "#1234", "#", "\"#12\"", "\"\"", "\"#12345G\""}) {
    auto state = EngineWithScript(text);
    const auto error = CatchFatal([&] { ReadColour(*state); });
    EXPECT_EQ(error.caption, kSyntaxError) << text;
    EXPECT_EQ(error.message, "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。") << text;
  }
}

TEST(HexColourAt, SixDigitsOrNone) {
  struct Case {
    std::string_view text;
    size_t from;
    std::optional<int32_t> colour;
  };
  // `from` is the index of the first digit, behind the `#`, and may lie past the end of the text.
  // The literal with the NUL is split because `\0456` would be read as the octal escape `\045`
  // followed by a 6. Its explicit length of 7 keeps the bytes after the NUL in the view.
  const Case cases[] = {
      {"#75fe1b", 1, 0x75fe1b},
      {"ab#ABCdef9", 3, 0xabcdef},
      {"#12345", 1, std::nullopt},
      {"#12345g", 1, std::nullopt},
      {"#", 1, std::nullopt},
      {"#", 2, std::nullopt},
      {std::string_view("#12\0"
                        "456",
                        7),
       1, std::nullopt},  // a NUL is no digit
  };
  for (const Case& c : cases) EXPECT_EQ(HexColourAt(c.text, c.from), c.colour) << c.text << " at " << c.from;
}

TEST(ReadDigitsAt, ReadsDigitsOfATextBuffer) {
  struct Case {
    const char* text;
    size_t start;
    int32_t value;
    size_t end;
  };
  // The index moves past the digits and stays put if there are none, with 0 as the value. Eighteen
  // digits are accepted, but the value keeps just its low 32 bits.
  const Case cases[] = {
      {"123abc", 0, 123, 3},
      {"w50,", 1, 50, 3},
      {"x", 0, 0, 0},
      {"007", 0, 7, 3},
      {"123456789012345678", 0, static_cast<int32_t>(123456789012345678 & 0xFFFFFFFF), 18},
  };
  for (const Case& c : cases) {
    size_t index = c.start;
    EXPECT_EQ(ReadDigitsAt(c.text, index), c.value) << c.text;
    EXPECT_EQ(index, c.end) << c.text;
  }
}

TEST(ReadDigitsAt, TheNineteenthDigitIsFatal) {
  // Starts behind the `!`, so the limit counts digits and not the position in the buffer.
  size_t index = 1;
  const auto error = CatchFatal([&] { ReadDigitsAt("!1234567890123456789", index); });
  EXPECT_EQ(error.caption, kSyntaxError);
  EXPECT_EQ(error.message, "数字が長すぎます。:123456789012345678");
}

TEST(ReadStringLiteral, CopiesEveryByteUpToTheQuote) {
  struct Case {
    std::string text;
    std::string value;
    int32_t end;
  };
  // Nothing inside the quotes is special, neither comment, colon, variable nor backslash. The
  // third case has 13 bytes, two quotes and a tab, which ends at 16.
  const Case cases[] = {
      {"\"abc\"  x", "abc", 7},
      {"\"\"", "", 2},
      {"\"a;b:c$0%1{}\\@\"\t,", "a;b:c$0%1{}\\@", 16},
      {"\"\x95\x5c\x83\x5c\"", "\x95\x5c\x83\x5c", 6},  // second bytes equal to a backslash
  };
  for (const Case& c : cases) {
    auto state = EngineWithScript(c.text);
    // A string is assigned, not appended, so the earlier content must be gone even when the
    // literal is empty.
    ByteString value = "old";
    ReadStringLiteral(state->script, value);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(state->script.scriptPos, c.end) << c.text;
  }
}

TEST(ReadStringLiteral, ALineEndOrTheScriptEndBeforeTheQuoteIsFatal) {
  // The end of the script counts as a line end here, so an open quote on the last line gives the
  // same message.
  for (const char* text : {"\"abc\ndef\"", "\"abc", "\"\n\""}) {
    auto state = EngineWithScript(text);
    ByteString value;
    const auto error = CatchFatal([&] { ReadStringLiteral(state->script, value); });
    EXPECT_EQ(error.caption, kSyntaxError) << text;
    EXPECT_EQ(error.message, "文字列中に改行が有ります。") << text;
  }
}

TEST(ReadStringLiteral, HoldsAtMost8191Bytes) {
  const std::string longest(8191, 'q');
  auto state = EngineWithScript("\"" + longest + "\"");
  ByteString value;
  ReadStringLiteral(state->script, value);
  EXPECT_EQ(value, longest);

  // The added `r` is byte 8192. The message quotes the 8191 bytes that did fit.
  auto tooLong = EngineWithScript("\"" + longest + "r\"");
  const auto error = CatchFatal([&] { ReadStringLiteral(tooLong->script, value); });
  EXPECT_EQ(error.caption, kSyntaxError);
  EXPECT_EQ(error.message, "文字列が長すぎます。:" + longest);
}

TEST(AtoiValue, FollowsTheCLibraryRules) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // White space may come before the sign but not after it, and a second sign gives 0. Too large
  // numbers are cut to 32 bits instead of clamped: 4294967297 is 2^32 + 1 and gives 1.
  const Case cases[] = {
      {"123", 123},
      {"  -12x", -12},
      {"+7", 7},
      {"\t\n\v\f\r 5", 5},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"--5", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},  // the low 32 bits
      {"4294967297", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(AtoiValue(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace velmora
