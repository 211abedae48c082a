/*
 * Checks that RandomGenerator repeats the C runtime's sequence, restarts it when seeded again and
 * stays within 0 to 32767.
 */
#include "values/random_generator.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(RandomGeneratorTest, FollowsTheCRuntimeSequence) {
  RandomGenerator random;  // unseeded, the C runtime starts from 1 as well
  for (const int32_t expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(random.Next(), expected);
  random.Seed(12345);
  const int32_t first = random.Next();
  random.Seed(12345);
  EXPECT_EQ(random.Next(), first);
}

TEST(RandomGeneratorTest, StaysIn15BitsAcrossTheWrap) {
  RandomGenerator random;
  // The largest 32-bit seed starts the state right at the edge of wrapping.
  random.Seed(0xFFFFFFFFu);
  for (int i = 0; i < 100000; ++i) {
    const int32_t value = random.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 32767);
  }
}

}  // namespace
}  // namespace velmora
