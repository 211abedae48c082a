/*
 * Holds the LZSS decoder and encoder to a second, slow decoder and to streams assembled bit by
 * bit. The hand-built streams come with their expected output and are run through both decoders,
 * which is what makes the reference fit to judge the random input later on. The encoder's output
 * is then decoded by both as well. A token is a 1 bit and an 8-bit literal, or a 0 bit, an 8-bit
 * window position and a 4-bit count; tokens are not aligned to bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "archive/decompression.h"
#include "archive/lzss_encoder.h"
#include "bit_stream.h"

namespace velmora {
namespace {

using test::BitStream;

// More than any stream here can unpack to: the longest random input, 8999 bytes, has room for 5537
// copies of 17 bytes, or 94129 bytes.
constexpr size_t kUnlimited = 1 << 20;

// Straight from the format's description: one bit at a time, a token only
// when all its bits are there, the window updated byte by byte. Window
// positions 239-255 start as `unwritten` (the engine leaves them zero).
std::string ReferenceDecode(const std::string& input, size_t capacity, uint8_t unwritten = 0) {
  uint8_t window[256];
  for (int i = 0; i < 256; ++i) window[i] = i < 239 ? ' ' : unwritten;
  int position = 239;
  size_t bit = 0;
  const size_t budget = input.size() * 8;
  auto read = [&](int count, uint32_t& value) {
    // A field is read whole or not at all, so a token cut by the end of the input ends decoding
    // without output.
    if (bit + static_cast<size_t>(count) > budget) return false;
    value = 0;
    // Bits are taken from the top of each byte down: bit 0 of the stream is shifted right by 7,
    // bit 7 by 0.
    for (int i = 0; i < count; ++i, ++bit) value = value << 1 | ((uint8_t(input[bit / 8]) >> (7 - bit % 8)) & 1);
    return true;
  };
  std::string out;
  uint32_t flag = 0, byte = 0, from = 0, count = 0;
  while (out.size() < capacity && read(1, flag)) {
    if (flag == 1) {
      if (!read(8, byte)) break;
      out.push_back(char(byte));
      window[position] = uint8_t(byte);
      position = (position + 1) % 256;
      continue;
    }
    if (!read(8, from) || !read(4, count)) break;
    // The 4-bit count stands for 2 to 17 bytes. The capacity is checked for each byte, so a copy
    // can stop halfway.
    for (uint32_t i = 0; i < count + 2 && out.size() < capacity; ++i) {
      const uint8_t b = window[(from + i) % 256];
      out.push_back(char(b));
      // Written before the next byte is read, because a copy may reach its own output: after "ab"
      // at 239 and 240, six bytes from 239 give "ababab". Fetching all six first would pick up
      // unwritten positions.
      window[position] = b;
      position = (position + 1) % 256;
    }
  }
  return out;
}

struct LzssCase {
  const char* what;
  std::string stream;
  size_t capacity;
  std::string expected;
};

std::string TwentyLetters() { return "abcdefghijklmnopqrst"; }

BitStream LiteralsOf(const std::string& text) {
  BitStream stream;
  for (char c : text) stream.Literal(uint8_t(c));
  return stream;
}

TEST(Lzss, DecodesHandBuiltStreams) {
  const std::string letters = TwentyLetters();
  // In the wrapping case the first 17 letters fill positions 239 to 255, so r, s and t land at 0
  // to 2. Four bytes from 0 are then r, s, t and the r just written at 3.
  const LzssCase cases[] = {
      {"one literal in two bytes", std::string("\xA0\x80", 2), kUnlimited, "A"},
      {"first copy of offset 0, count 0: two spaces", BitStream().Copy(0, 0).Bytes(), kUnlimited, "  "},
      {"copy of 17 bytes from the spaces", BitStream().Copy(10, 15).Bytes(), kUnlimited, std::string(17, ' ')},
      {"copy reaching the write position repeats what it wrote",
       BitStream().Literal('a').Literal('b').Copy(239, 4).Bytes(), kUnlimited, "abababab"},
      {"copy starting at the write position-1 repeats one byte", BitStream().Literal('x').Copy(239, 3).Bytes(),
       kUnlimited, "xxxxxx"},
      {"copy from the last space runs into its own output", BitStream().Literal('q').Copy(238, 1).Bytes(), kUnlimited,
       "q q "},
      {"window wraps after 17 bytes: position 0 holds the 18th byte", LiteralsOf(letters).Copy(0, 2).Bytes(),
       kUnlimited, letters + "rstr"},
      {"token cut inside its literal byte ends decoding", BitStream().Literal('A').Bits(1, 1).Bits(0x5, 4).Bytes(),
       kUnlimited, "A"},
      {"token cut inside its window position ends decoding", BitStream().Literal('A').Bits(0, 1).Bits(3, 5).Bytes(),
       kUnlimited, "A"},
      {"token cut inside its count ends decoding", LiteralsOf("abcdef").Bits(0, 1).Bits(3, 8).Bits(1, 1).Bytes(),
       kUnlimited, "abcdef"},
      {"zero padding after the last token is no copy", BitStream().Literal('A').Literal('B').Bytes(), kUnlimited, "AB"},
      {"empty stream", "", kUnlimited, ""},
      {"output stops at the buffer's end", LiteralsOf("abcdef").Bytes(), 4, "abcd"},
      {"a copy is cut at the buffer's end", BitStream().Literal('z').Copy(10, 15).Bytes(), 5, "z    "},
      {"no room at all", LiteralsOf("abc").Bytes(), 0, ""},
  };
  for (const LzssCase& c : cases) {
    EXPECT_EQ(LzssDecodeToString(c.stream, c.capacity), c.expected) << c.what;
    EXPECT_EQ(ReferenceDecode(c.stream, c.capacity), c.expected) << c.what << " (reference)";
  }
}

TEST(Lzss, StoredSizeLimitsTheInput) {
  // Three literals, but the entry's stored size covers only the first two bytes.
  const std::string stream = LiteralsOf("XYZ").Bytes();
  // A literal takes 9 bits: 16 bits hold one, 24 bits hold two, and the third needs the fourth
  // byte.
  EXPECT_EQ(LzssDecodeToString(std::string_view(stream).substr(0, 2), kUnlimited), "X");
  EXPECT_EQ(LzssDecodeToString(std::string_view(stream).substr(0, 3), kUnlimited), "XY");
  EXPECT_EQ(LzssDecodeToString(stream, kUnlimited), "XYZ");
}

TEST(Lzss, AnyBytesDecodeAsTheReferenceDoes) {
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    // 250 rounds of at most 63 bytes, then 50 of up to 8999, long enough to go round the window
    // many times.
    std::string input(random() % (round < 250 ? 64 : 9000), '\0');
    for (char& c : input) c = char(random());
    // Small, middling and unlimited buffers: the end of the buffer falls
    // before, inside and after the stretch decoded at full speed.
    const size_t capacity = round % 3 == 0 ? random() % 200 : round % 3 == 1 ? random() % 40000 : kUnlimited;
    ASSERT_EQ(LzssDecodeToString(input, capacity), ReferenceDecode(input, capacity)) << "round " << round;
  }
}

TEST(Lzss, OutputNeverExceedsTheBoundOfItsInput) {
  // Every token a 17-byte copy: the most output per input bit.
  BitStream stream;
  // 1000 copies of 13 bits are 13000 bits, or 1625 bytes, and unpack to 1000 * 17 = 17000.
  for (int i = 0; i < 1000; ++i) stream.Copy(0, 15);
  const std::string bytes = stream.Bytes();
  const std::string out = LzssDecodeToString(bytes, kUnlimited);
  EXPECT_EQ(out.size(), 17000u);
  EXPECT_LE(out.size(), LzssMaxOutput(bytes.size()));
}

TEST(LzssEncoder, RoundTrips) {
  std::mt19937 random(11);
  std::string noise(5000, '\0');
  for (char& c : noise) c = char(random());
  std::string fewLetters(20000, '\0');
  for (char& c : fewLetters) c = "ab \n"[random() % 4];
  const std::string inputs[] = {
      "",
      "a",
      "    ",  // only the initial spaces
      std::string(1000, 'z'),
      std::string(100, '\0'),  // zeros must not come from the unwritten window positions
      "BM" + std::string(3000, '\x7f') + "tail",
      noise,
      fewLetters,
  };
  for (const std::string& input : inputs) {
    const std::string encoded = LzssEncode(input);
    ASSERT_EQ(LzssDecodeToString(encoded, input.size()), input) << input.size() << " bytes";
    // With no limit on the output, padding that decoded as a further token would show up as extra
    // bytes.
    ASSERT_EQ(ReferenceDecode(encoded, kUnlimited), input) << input.size() << " bytes, whole stream";
  }
  EXPECT_LT(LzssEncode(fewLetters).size(), fewLetters.size() / 2);
  // One literal and 59 copies are 9 + 59 * 13 = 776 bits, or 97 bytes, so the bound is met only if
  // nearly all copies have full length.
  EXPECT_LT(LzssEncode(std::string(1000, 'z')).size(), 100u);
}

TEST(LzssEncoder, NeverReadsWindowBytesNotYetWritten) {
  // Whatever an earlier decode left in positions 239-255, the output is the same.
  const std::string input = std::string(50, '\0') + std::string(30, '\xff') + std::string(40, '\0') + "end";
  const std::string encoded = LzssEncode(input);
  for (const uint8_t left : {0x00, 0xFF, 0x20}) EXPECT_EQ(ReferenceDecode(encoded, input.size(), left), input);
}

}  // namespace
}  // namespace velmora
