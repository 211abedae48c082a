#include "graphics/blend_rows.h"

#include <algorithm>
#include <cstring>
// The intrinsics header would bring in the aligned allocator and with it the
// C library's process calls that engine code may not name; it is not used.
#define _MM_MALLOC_H_INCLUDED
#define __MM_MALLOC_H
#include <immintrin.h>

#include "graphics/blend_rows_avx512.h"
#include "graphics/blend_table.h"
#include "graphics/blend_words.h"

namespace velmora {
namespace {

// The loop bodies, inlined into one function per instruction set so that
// each is vectorised for it. GCC ends every AVX2 function with vzeroupper, so
// the SSE code that runs after one pays nothing for the upper register halves.
#define VELMORA_ROW_BODY inline __attribute__((always_inline))

VELMORA_ROW_BODY void BlendBody(uint8_t* __restrict target, const uint8_t* __restrict source, size_t bytes,
                                uint8_t alpha) {
  const unsigned keep = 255u - alpha;
  for (size_t i = 0; i < bytes; ++i) {
    target[i] = static_cast<uint8_t>(Scale255(source[i], alpha) + Scale255(target[i], keep));
  }
}

// Per pixel: the key is left alone, the rest copied or blended. As one weight
// a byte (0 for the key, 255 to copy, alpha to blend) the pixels become one
// plain byte blend, which vectorises; the weights are found a few hundred
// pixels at a time.
VELMORA_ROW_BODY void KeyedBody(uint8_t* __restrict target, const uint8_t* __restrict source, size_t pixels,
                                const uint8_t key[3], int alpha) {
  constexpr size_t kChunk = 512;
  const uint8_t drawn = alpha < 0 ? 255 : static_cast<uint8_t>(alpha);
  uint8_t weight[3 * kChunk];
  for (size_t start = 0; start < pixels; start += kChunk) {
    const size_t n = std::min(kChunk, pixels - start);
    const uint8_t* s = source + 3 * start;
    for (size_t p = 0; p < n; ++p) {
      const bool isKey = s[3 * p] == key[0] && s[3 * p + 1] == key[1] && s[3 * p + 2] == key[2];
      weight[3 * p] = weight[3 * p + 1] = weight[3 * p + 2] = isKey ? 0 : drawn;
    }
    uint8_t* t = target + 3 * start;
    for (size_t i = 0; i < 3 * n; ++i) {
      t[i] = static_cast<uint8_t>(Scale255(s[i], weight[i]) + Scale255(t[i], 255u - weight[i]));
    }
  }
}

VELMORA_ROW_BODY void MaskedTextBody(uint8_t* __restrict target, const uint8_t* __restrict source,
                                     const uint8_t* __restrict mask, size_t pixels, int alpha) {
  const bool weighted = alpha >= 0;
  const unsigned a = weighted ? static_cast<unsigned>(alpha) : 255u;
  for (size_t p = 0; p < pixels; ++p) {
    const unsigned m = mask[3 * p];
    for (size_t c = 0; c < 3; ++c) {
      const size_t i = 3 * p + c;
      const unsigned s = weighted ? Scale255(a, source[i]) : source[i];
      const unsigned sum = Scale255(target[i], m) + s;
      target[i] = static_cast<uint8_t>(sum > 255u ? 255u : sum);
    }
  }
}

// Byte pairs as 16-bit words, one byte of each blended: half the work of a
// byte loop that selects, and it vectorises without shuffles.
using BytePair = uint16_t __attribute__((may_alias, aligned(1)));

VELMORA_ROW_BODY void CrossfadeBody(uint8_t* __restrict work, const uint8_t* __restrict fresh,
                                    const uint8_t* __restrict old, size_t bytes, uint8_t level, unsigned parity) {
  const unsigned rest = 255u - level;
  const unsigned shift = 8u * parity;  // little-endian: the even byte is the low one
  const unsigned keep = ~(0xFFu << shift);
  const size_t pairs = bytes / 2;
  BytePair* w = reinterpret_cast<BytePair*>(work);
  const BytePair* f = reinterpret_cast<const BytePair*>(fresh);
  const BytePair* o = reinterpret_cast<const BytePair*>(old);
  for (size_t j = 0; j < pairs; ++j) {
    const unsigned mixed = Scale255(level, (f[j] >> shift) & 0xFFu) + Scale255(rest, (o[j] >> shift) & 0xFFu);
    w[j] = static_cast<uint16_t>((w[j] & keep) | (mixed << shift));
  }
  if (bytes % 2 == 1 && parity == 0) {
    const size_t i = bytes - 1;
    work[i] = static_cast<uint8_t>(Scale255(level, fresh[i]) + Scale255(rest, old[i]));
  }
}

// The alpha-layout blend is the hot loop of composition, and its per-pixel
// mask needs a byte shuffle that SSE2 lacks; with AVX2 it is written out. 32
// pixels (96 bytes) a step, in three 32-byte parts. Each 16-byte half of a
// part takes its masks from 16 bytes of the mask row loaded at the start of
// its first pixel and spreads them over the pixels' bytes with one in-lane
// shuffle. The bytes are blended as 16-bit words in place, the even bytes
// masked out and the odd ones shifted down, so no byte needs widening or
// narrowing across lanes.
namespace avx2 {

VELMORA_BLEND_WORDS(__attribute__((target("avx2"))), 256)

// Where each byte of a 16-byte half finds its pixel's mask in the 16 bytes
// loaded for it, by the half's place in the 48 bytes of 16 pixels (the
// loads start 0, 1, 2 bytes before the half).
alignas(16) constexpr uint8_t kSpread[3][16] = {
    {0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15},
    {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15},
    {0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15},
};
constexpr size_t kStepPixels = 32;
constexpr size_t kStepBytes = 3 * kStepPixels;

// The mask of every byte of the 32 bytes at `at` (a multiple of 32) of a step.
__attribute__((target("avx2"))) inline __m256i SpreadMasks(const uint8_t* mask, size_t at) {
  const size_t lowHalf = at / 16 % 3, highHalf = (at / 16 + 1) % 3;
  const __m256i masks = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(mask + at + 16 - highHalf),
                                            reinterpret_cast<const __m128i*>(mask + at - lowHalf));
  const __m256i spread = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(kSpread[highHalf]),
                                             reinterpret_cast<const __m128i*>(kSpread[lowHalf]));
  return _mm256_shuffle_epi8(masks, spread);
}

template <bool kWithAlpha>
__attribute__((target("avx2"))) void MaskedSteps(uint8_t* __restrict target, const uint8_t* __restrict source,
                                                 const uint8_t* __restrict mask, size_t steps, int alpha) {
  const __m256i level = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  for (size_t step = 0; step < steps; ++step) {
    for (size_t part = 0; part < 3; ++part) {
      const size_t at = kStepBytes * step + 32 * part;
      const __m256i m = SpreadMasks(mask, at);
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at));
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + at));
      // Pictures are mostly wholly opaque or wholly transparent; there the
      // blend keeps the target or (without an alpha) gives the source.
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, _mm256_set1_epi8(-1))) == -1) continue;
      if (!kWithAlpha && _mm256_testz_si256(m, m)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at), s);
        continue;
      }
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at), MixBytes<kWithAlpha>(s, d, m, level));
    }
  }
}

void MaskedStepsOf(uint8_t* target, const uint8_t* source, const uint8_t* mask, size_t steps, int alpha) {
  if (alpha < 0) {
    MaskedSteps<false>(target, source, mask, steps, alpha);
  } else {
    MaskedSteps<true>(target, source, mask, steps, alpha);
  }
}

// The pixels short of a whole step are blended as one step in a copy.
__attribute__((target("avx2"))) void Masked(uint8_t* __restrict target, const uint8_t* __restrict source,
                                            const uint8_t* __restrict mask, size_t pixels, int alpha) {
  const size_t steps = pixels / kStepPixels;
  MaskedStepsOf(target, source, mask, steps, alpha);
  const size_t done = kStepBytes * steps, rest = 3 * pixels - done;
  if (rest == 0) return;
  uint8_t lastTarget[kStepBytes] = {}, lastSource[kStepBytes] = {}, lastMask[kStepBytes] = {};
  std::memcpy(lastTarget, target + done, rest);
  std::memcpy(lastSource, source + done, rest);
  std::memcpy(lastMask, mask + done, rest);
  MaskedStepsOf(lastTarget, lastSource, lastMask, 1, alpha);
  std::memcpy(target + done, lastTarget, rest);
}

}  // namespace avx2

// One set of entry points per instruction set.
#define VELMORA_ROW_SET(suffix, attributes, masked)                                                                    \
  attributes void Blend##suffix(uint8_t* t, const uint8_t* s, size_t n, uint8_t a) { BlendBody(t, s, n, a); }          \
  attributes void Keyed##suffix(uint8_t* t, const uint8_t* s, size_t n, const uint8_t k[3], int a) {                   \
    KeyedBody(t, s, n, k, a);                                                                                          \
  }                                                                                                                    \
  attributes void MaskedText##suffix(uint8_t* t, const uint8_t* s, const uint8_t* m, size_t n, int a) {                \
    MaskedTextBody(t, s, m, n, a);                                                                                     \
  }                                                                                                                    \
  attributes void Crossfade##suffix(uint8_t* w, const uint8_t* f, const uint8_t* o, size_t n, uint8_t l, unsigned p) { \
    CrossfadeBody(w, f, o, n, l, p);                                                                                   \
  }                                                                                                                    \
  constexpr RowBlenders k##suffix##Set = {Blend##suffix, Keyed##suffix, masked, MaskedText##suffix, Crossfade##suffix};

// Without a byte shuffle the per-pixel masks are spread over the bytes in a
// first pass, a few hundred pixels at a time; the blend by bytes then
// vectorises plainly.
void MaskedSse2(uint8_t* __restrict target, const uint8_t* __restrict source, const uint8_t* __restrict mask,
                size_t pixels, int alpha) {
  constexpr size_t kChunk = 512;
  uint8_t cover[3 * kChunk];
  for (size_t start = 0; start < pixels; start += kChunk) {
    const size_t n = std::min(kChunk, pixels - start);
    const uint8_t* m = mask + 3 * start;
    for (size_t p = 0; p < n; ++p) {
      const unsigned open = 255u - m[3 * p];
      const uint8_t c = alpha < 0 ? static_cast<uint8_t>(open) : Scale255(open, static_cast<unsigned>(alpha));
      cover[3 * p] = cover[3 * p + 1] = cover[3 * p + 2] = c;
    }
    uint8_t* t = target + 3 * start;
    const uint8_t* s = source + 3 * start;
    for (size_t i = 0; i < 3 * n; ++i) {
      t[i] = static_cast<uint8_t>(Scale255(s[i], cover[i]) + Scale255(t[i], 255u - cover[i]));
    }
  }
}

VELMORA_ROW_SET(Sse2, , MaskedSse2)
VELMORA_ROW_SET(Avx2, __attribute__((target("avx2"))), avx2::Masked)
// The 512-bit set differs only in the hot loop.
constexpr RowBlenders kAvx512Set = {BlendAvx2, KeyedAvx2, MaskedAvx512, MaskedTextAvx2, CrossfadeAvx2};

}  // namespace

const RowBlenders& Sse2Blenders() { return kSse2Set; }
const RowBlenders& Avx2Blenders() { return kAvx2Set; }
const RowBlenders& Avx512Blenders() { return kAvx512Set; }

bool Avx2Available() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

const RowBlenders& Blenders() {
  static const RowBlenders& chosen = Avx512Available() ? kAvx512Set : Avx2Available() ? kAvx2Set : kSse2Set;
  return chosen;
}

}  // namespace velmora
