#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "archive/decompression.h"
#include "bit_stream.h"
#include "graphics/surface.h"

namespace velmora {
namespace {

using test::BitStream;

constexpr uint32_t kEightBitCode = 6;  // n = 8: each value is given whole

// The visiting order written out from the format's description: the top row
// from its second pixel, then rows alternately right to left and left to
// right. A picture one pixel wide has its second "pixel" beyond the edge.
std::vector<std::pair<int, int>> VisitingOrder(int width, int height) {
  std::vector<std::pair<int, int>> order;
  if (width == 1) order.push_back({1, 0});
  for (int x = 1; x < width; ++x) order.push_back({x, 0});
  for (int y = 1; y < height; ++y) {
    for (int i = 0; i < width; ++i) order.push_back({y % 2 == 1 ? width - 1 - i : i, y});
  }
  return order;
}

uint8_t Pixel(const Surface& surface, int x, int y, int channel) { return surface.Row(y)[x * 3 + channel]; }

BitStream Header(int width, int height) { return BitStream().Bits(uint32_t(width), 16).Bits(uint32_t(height), 16); }

TEST(Spb, StoresEveryValueInVisitingOrder) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 3}, {2, 2}, {3, 3}, {4, 2}, {5, 3}, {7, 1}};
  for (const auto& [width, height] : sizes) {
    const auto order = VisitingOrder(width, height);
    const size_t groups = (order.size() + 3) / 4;
    BitStream stream = Header(width, height);
    for (int channel = 0; channel < 3; ++channel) {
      stream.Bits(uint32_t(channel), 8);
      for (size_t i = 0; i < groups * 4; ++i) {
        if (i % 4 == 0) stream.Bits(kEightBitCode, 3);
        stream.Bits(uint32_t((i * 10 + 10 + channel) % 256), 8);  // past the end: read, not stored
      }
    }
    Surface surface;
    ASSERT_TRUE(SpbDecode(stream.Bytes(), surface)) << width << "x" << height;
    ASSERT_EQ(surface.width, width);
    ASSERT_EQ(surface.height, height);
    ASSERT_EQ(surface.BitCount(), 24);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_EQ(Pixel(surface, 0, 0, channel), channel);
      for (size_t i = 0; i < order.size(); ++i) {
        const auto [x, y] = order[i];
        if (x >= width) continue;
        EXPECT_EQ(Pixel(surface, x, y, channel), (i * 10 + 10 + channel) % 256)
            << width << "x" << height << " visit " << i << " at " << x << "," << y << " channel " << channel;
      }
    }
  }
}

TEST(Spb, ThreeWideVisitOrder) {
  const std::vector<std::pair<int, int>> expected = {{1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
  EXPECT_EQ(VisitingOrder(3, 3), expected);
}

struct GroupCase {
  const char* what;
  uint8_t start;
  std::vector<std::pair<uint32_t, int>> codeAndValues;  // the bits after the start value
  std::array<uint8_t, 4> expected;
};

// A 5 x 1 picture: the start value and one group of four; green and red are
// flat (code 0).
TEST(Spb, DifferenceCodes) {
  const GroupCase cases[] = {
      {"code 0 keeps the value", 50, {{0, 3}}, {50, 50, 50, 50}},
      {"code 1: 3-bit differences, odd up, even down", 0, {{1, 3}, {1, 3}, {2, 3}, {7, 3}, {0, 3}}, {1, 0, 4, 4}},
      {"differences wrap modulo 256", 0, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {255, 1, 255, 2}},
      {"code 7 then 0: 1-bit differences", 100, {{7, 3}, {0, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}}, {101, 101, 102, 103}},
      {"code 7 then 1: 2-bit differences", 200, {{7, 3}, {1, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}}, {202, 201, 202, 202}},
      {"code 5: 7-bit differences", 0, {{5, 3}, {127, 7}, {126, 7}, {0, 7}, {1, 7}}, {64, 1, 1, 2}},
      {"code 6: whole values", 9, {{6, 3}, {1, 8}, {2, 8}, {3, 8}, {4, 8}}, {1, 2, 3, 4}},
  };
  for (const GroupCase& c : cases) {
    BitStream stream = Header(5, 1);
    stream.Bits(c.start, 8);
    for (const auto& [value, bits] : c.codeAndValues) stream.Bits(value, bits);
    stream.Fields({{77, 8}, {0, 3}, {88, 8}, {0, 3}});
    Surface surface;
    ASSERT_TRUE(SpbDecode(stream.Bytes(), surface)) << c.what;
    EXPECT_EQ(Pixel(surface, 0, 0, 0), c.start) << c.what;
    for (int x = 1; x < 5; ++x) {
      EXPECT_EQ(Pixel(surface, x, 0, 0), c.expected[x - 1]) << c.what << " x=" << x;
      EXPECT_EQ(Pixel(surface, x, 0, 1), 77) << c.what;
      EXPECT_EQ(Pixel(surface, x, 0, 2), 88) << c.what;
    }
  }
}

TEST(Spb, ChannelsFollowWithoutAlignment) {
  // 1 x 1: each channel is its 8-bit value and one group read but not stored;
  // 3-bit differences put the channels at odd bit positions.
  BitStream stream = Header(1, 1);
  for (const uint8_t value : {10, 20, 30}) stream.Fields({{value, 8}, {1, 3}, {5, 3}, {5, 3}, {5, 3}, {5, 3}});
  Surface surface;
  ASSERT_TRUE(SpbDecode(stream.Bytes(), surface));
  EXPECT_EQ(Pixel(surface, 0, 0, 0), 10);
  EXPECT_EQ(Pixel(surface, 0, 0, 1), 20);
  EXPECT_EQ(Pixel(surface, 0, 0, 2), 30);
}

TEST(Spb, TruncatedStreamReadsOnes) {
  // Past the end every code is 7 then 1 (2-bit differences) and every
  // difference is 3 (+2); every new channel value is 255.
  const std::string stream = Header(5, 1).Bits(10, 8).Bytes();
  Surface surface;
  ASSERT_TRUE(SpbDecode(stream, surface));
  const std::array<std::array<uint8_t, 5>, 3> expected = {{{10, 12, 14, 16, 18}, {255, 1, 3, 5, 7}, {255, 1, 3, 5, 7}}};
  for (int channel = 0; channel < 3; ++channel) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(surface, x, 0, channel), expected[channel][x]) << channel << "," << x;
  }
}

TEST(Spb, RefusesSizesNoSurfaceCanHave) {
  const std::pair<std::string, const char*> cases[] = {
      {Header(0, 5).Bytes(), "zero width"},
      {Header(5, 0).Bytes(), "zero height"},
      {Header(32767, 32767).Bytes(), "beyond the byte bound"},
      {Header(65535, 2).Bytes(), "beyond the side bound"},
      {"", "empty input reads as 65535 x 65535"},
  };
  for (const auto& [stream, what] : cases) {
    Surface surface;
    EXPECT_FALSE(SpbDecode(stream, surface)) << what;
    EXPECT_TRUE(surface.Empty()) << what;
  }
}

}  // namespace
}  // namespace velmora
