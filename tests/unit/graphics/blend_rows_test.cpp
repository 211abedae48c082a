// The row blenders against the blend table, byte for byte, for both
// instruction sets: every table entry each formula reads is reached.
#include "graphics/blend_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/blend_rows_avx512.h"
#include "graphics/blend_table.h"

namespace velmora {
namespace {

std::vector<const RowBlenders*> Sets() {
  std::vector<const RowBlenders*> sets = {&Sse2Blenders()};
  if (Avx2Available()) sets.push_back(&Avx2Blenders());
  if (Avx512Available()) sets.push_back(&Avx512Blenders());
  return sets;
}

// 256 pixels whose bytes run through every value: byte i of pixel p holds
// (p + 85 i) mod 256, and the target runs the other way.
std::vector<uint8_t> Ramp(bool descending) {
  std::vector<uint8_t> bytes(256 * 3);
  for (size_t p = 0; p < 256; ++p) {
    for (size_t c = 0; c < 3; ++c) {
      const size_t v = (p + 85 * c) % 256;
      bytes[3 * p + c] = static_cast<uint8_t>(descending ? 255 - v : v);
    }
  }
  return bytes;
}

TEST(BlendTableTest, ShiftFormulaEqualsTheTable) {
  const BlendTable& t = kBlendTable;
  for (unsigned a = 0; a < 256; ++a) {
    for (unsigned b = 0; b < 256; ++b) ASSERT_EQ(Scale255(a, b), t[a][b]) << a << " " << b;
  }
}

TEST(BlendRowsTest, BlendEqualsTheTable) {
  const BlendTable& t = kBlendTable;
  const std::vector<uint8_t> source = Ramp(false), start = Ramp(true);
  for (const RowBlenders* set : Sets()) {
    for (int alpha = 0; alpha < 256; ++alpha) {
      std::vector<uint8_t> target = start;
      set->blend(target.data(), source.data(), target.size(), static_cast<uint8_t>(alpha));
      for (size_t i = 0; i < target.size(); ++i) {
        ASSERT_EQ(target[i], t[source[i]][alpha] + t[start[i]][255 - alpha]) << alpha << " " << i;
      }
    }
  }
}

// Pixel p has mask p, so each row reaches every pair of mask and alpha; the
// colours turn with the alpha so that they meet many masks too.
TEST(BlendRowsTest, MaskedEqualsTheTableForEveryMaskAndAlpha) {
  const BlendTable& t = kBlendTable;
  std::vector<uint8_t> mask(256 * 3);
  for (size_t p = 0; p < 256; ++p) {
    mask[3 * p] = static_cast<uint8_t>(p);
    // Only the first byte is the mask; the other two must not count.
    mask[3 * p + 1] = static_cast<uint8_t>(255 - p);
    mask[3 * p + 2] = static_cast<uint8_t>(p * 7);
  }
  for (const RowBlenders* set : Sets()) {
    for (int alpha = -1; alpha < 256; ++alpha) {
      std::vector<uint8_t> source = Ramp(false), start = Ramp(true);
      std::rotate(source.begin(), source.begin() + 3 * (alpha + 1), source.end());
      // Whole steps of the vector loops, rows that end between them, and
      // rows shorter than one step.
      for (size_t pixels : {size_t{256}, size_t{251}, size_t{43}, size_t{22}, size_t{1}}) {
        std::vector<uint8_t> target = start, text = start;
        set->masked(target.data(), source.data(), mask.data(), pixels, alpha);
        set->maskedText(text.data(), source.data(), mask.data(), pixels, alpha);
        for (size_t i = 0; i < target.size(); ++i) {
          const int m = mask[3 * (i / 3)], s = source[i], d = start[i];
          const int o = alpha < 0 ? 255 - m : t[255 - m][alpha];
          const bool drawn = i < 3 * pixels;
          ASSERT_EQ(target[i], drawn ? t[s][o] + t[d][255 - o] : d) << m << " " << alpha << " " << i;
          const int weighted = alpha < 0 ? s : t[alpha][s];
          ASSERT_EQ(text[i], drawn ? std::min(255, t[d][m] + weighted) : d) << m << " " << alpha << " " << i;
        }
      }
    }
  }
}

// Runs of wholly opaque and wholly transparent pixels, which the vector
// loops take a shorter way through, between blended ones.
TEST(BlendRowsTest, MaskedRunsOfOpaqueAndTransparentPixels) {
  const BlendTable& t = kBlendTable;
  constexpr size_t kRun = 100;
  std::vector<uint8_t> source, start, mask;
  for (int copy = 0; copy < 2; ++copy) {
    const std::vector<uint8_t> up = Ramp(copy == 0), down = Ramp(copy != 0);
    source.insert(source.end(), up.begin(), up.end());
    start.insert(start.end(), down.begin(), down.end());
  }
  const size_t pixels = source.size() / 3;
  for (size_t p = 0; p < pixels; ++p) {
    const uint8_t m = p < kRun ? 0 : p < 2 * kRun ? 255 : p < 3 * kRun ? static_cast<uint8_t>(p) : p % 2 ? 255 : 0;
    mask.insert(mask.end(), {m, static_cast<uint8_t>(~m), static_cast<uint8_t>(m ^ 0x5a)});
  }
  for (const RowBlenders* set : Sets()) {
    for (int alpha : {-1, 0, 1, 128, 255}) {
      std::vector<uint8_t> target = start;
      set->masked(target.data(), source.data(), mask.data(), pixels, alpha);
      for (size_t i = 0; i < target.size(); ++i) {
        const int m = mask[3 * (i / 3)];
        const int o = alpha < 0 ? 255 - m : t[255 - m][alpha];
        ASSERT_EQ(target[i], t[source[i]][o] + t[start[i]][255 - o]) << m << " " << alpha << " " << i;
      }
    }
  }
}

TEST(BlendRowsTest, KeyedSkipsTheKeyAndBlendsTheRest) {
  const BlendTable& t = kBlendTable;
  const std::vector<uint8_t> source = Ramp(false), start = Ramp(true);
  const uint8_t key[3] = {source[30], source[31], source[32]};  // pixel 10
  for (const RowBlenders* set : Sets()) {
    for (int alpha : {-1, 0, 1, 128, 254, 255}) {
      std::vector<uint8_t> target = start;
      set->keyed(target.data(), source.data(), 256, key, alpha);
      for (size_t i = 0; i < target.size(); ++i) {
        const int expected = i / 3 == 10 ? start[i]
                             : alpha < 0 ? source[i]
                                         : t[source[i]][alpha] + t[start[i]][255 - alpha];
        ASSERT_EQ(target[i], expected) << alpha << " " << i;
      }
    }
  }
}

// Rows longer than the blenders' chunk of pixels: the chunks meet exactly.
TEST(BlendRowsTest, LongRowsMatchTheTableAcrossChunks) {
  const BlendTable& t = kBlendTable;
  std::vector<uint8_t> source, start, mask;
  for (int copy = 0; copy < 3; ++copy) {
    const std::vector<uint8_t> up = Ramp(copy % 2 == 0), down = Ramp(copy % 2 != 0);
    source.insert(source.end(), up.begin(), up.end());
    start.insert(start.end(), down.begin(), down.end());
    mask.insert(mask.end(), down.begin(), down.end());
  }
  const size_t pixels = source.size() / 3 - 5;
  const uint8_t key[3] = {source[3 * 600], source[3 * 600 + 1], source[3 * 600 + 2]};
  for (const RowBlenders* set : Sets()) {
    std::vector<uint8_t> keyed = start, masked = start;
    set->keyed(keyed.data(), source.data(), pixels, key, 77);
    set->masked(masked.data(), source.data(), mask.data(), pixels, 200);
    for (size_t i = 0; i < 3 * pixels; ++i) {
      const size_t p = i / 3;
      const bool isKey = source[3 * p] == key[0] && source[3 * p + 1] == key[1] && source[3 * p + 2] == key[2];
      ASSERT_EQ(keyed[i], isKey ? start[i] : t[source[i]][77] + t[start[i]][255 - 77]) << i;
      const int o = t[255 - mask[3 * p]][200];
      ASSERT_EQ(masked[i], t[source[i]][o] + t[start[i]][255 - o]) << i;
    }
  }
}

TEST(BlendRowsTest, CrossfadeBlendsOnlyTheBytesOfItsParity) {
  const BlendTable& t = kBlendTable;
  const std::vector<uint8_t> fresh = Ramp(false), old = Ramp(true);
  const std::vector<uint8_t> before(fresh.size(), 7);
  for (const RowBlenders* set : Sets()) {
    for (int level = 0; level < 256; ++level) {
      for (unsigned parity : {0u, 1u}) {
        // Spans of odd length too: a picture's rows are three bytes a pixel.
        for (size_t length : {fresh.size(), fresh.size() - 3}) {
          std::vector<uint8_t> work = before;
          set->crossfade(work.data(), fresh.data(), old.data(), length, static_cast<uint8_t>(level), parity);
          for (size_t i = 0; i < work.size(); ++i) {
            const bool blended = i < length && (i & 1) == parity;
            const int expected = blended ? t[level][fresh[i]] + t[255 - level][old[i]] : 7;
            ASSERT_EQ(work[i], expected) << level << " " << parity << " " << length << " " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora
