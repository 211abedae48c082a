// The pseudo-random generator of rnd and rnd2: the C runtime's linear
// congruential formula, so a seed gives the sequence scripts were written for.
#pragma once

#include <cstdint>

namespace velmora {

struct RandomGenerator {
  uint32_t state = 1;

  void Seed(uint32_t seed) { state = seed; }
  // 0 … 32,767.
  int32_t Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFFu);
  }
};

}  // namespace velmora
