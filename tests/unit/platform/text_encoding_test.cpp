#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

struct Pair {
  const char* sjis;
  const char* utf8;
};

// Code page 932, not plain Shift-JIS: 0x5C stays a backslash, 0x7E a tilde,
// and the NEC and IBM rows are characters.
constexpr Pair kPairs[] = {
    {"abc", "abc"},     {"\x95\x5c\x8e\xa6", "表示"}, {"\\", "\\"},       {"~", "~"}, {"\x81\x60", "～"},  // U+FF5E
    {"\x87\x40", "①"},   // NEC special row
    {"\xfa\x40", "ⅰ"},   // IBM extension
    {"\xb1\xdd", "ｱﾝ"},  // half-width katakana
    {"\x81\x40", "　"}, {"\x82\x4f\x82\x58", "０９"}, {"\x81\x7c", "－"},
};

TEST(TextEncoding, ConvertsCodePage932BothWays) {
  for (const Pair& p : kPairs) {
    EXPECT_EQ(SjisToUtf8(p.sjis), p.utf8) << p.utf8;
    EXPECT_EQ(Utf8ToSjis(p.utf8), p.sjis) << p.utf8;
  }
}

TEST(TextEncoding, KeepsZeroBytesAndLongTexts) {
  EXPECT_EQ(SjisToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  std::string sjis, utf8;
  for (int i = 0; i < 5000; ++i) {
    sjis += "\x82\xa0x";  // あx
    utf8 += "あx";
  }
  EXPECT_EQ(SjisToUtf8(sjis), utf8);
  EXPECT_EQ(Utf8ToSjis(utf8), sjis);
}

TEST(TextEncoding, BytesThatAreNoShiftJisBecomeReplacementCharacters) {
  const Pair cases[] = {
      {"\x80", "\xEF\xBF\xBD"},
      {"a\xa0z", "a\xEF\xBF\xBDz"},
      {"\xfd\xfe\xff", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"x\x81", "x\xEF\xBF\xBD"},  // a lead byte at the end
      {"\x85\x40"
       "b",
       "\xEF\xBF\xBD"
       "b"},  // an unassigned character
      {"\x82\xa0\x80\x82\xa0", "あ\xEF\xBF\xBDあ"},
  };
  for (const Pair& c : cases) EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.utf8;
}

TEST(TextEncoding, CharactersWithoutAShiftJisFormBecomeQuestionMarks) {
  const Pair cases[] = {
      {"?", "😀"},
      {"a?b",
       "a\xc3\xa9"
       "b"},  // é
      {"?x",
       "\xff"
       "x"},                // no UTF-8 at all
      {"x?", "x\xe3\x81"},  // a cut sequence
      {"?AB", "\xe3" "AB"},  // a broken sequence costs only its lead byte
      {"\x82\xa0?\x82\xa0", "あ€あ"},
  };
  for (const Pair& c : cases) EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << c.utf8;
}

}  // namespace
}  // namespace velmora::platform
