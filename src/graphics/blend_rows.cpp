#include "graphics/blend_rows.h"

#include <algorithm>
// The intrinsics header would bring in the aligned allocator and with it the
// C library's process calls that engine code may not name; it is not used.
#define _MM_MALLOC_H_INCLUDED
#define __MM_MALLOC_H
#include <immintrin.h>

#include "graphics/blend_table.h"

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

VELMORA_ROW_BODY void MaskedBody(uint8_t* __restrict target, const uint8_t* __restrict source,
                                 const uint8_t* __restrict mask, size_t pixels, int alpha) {
  if (alpha < 0) {
    for (size_t p = 0; p < pixels; ++p) {
      const unsigned m = mask[3 * p];
      for (size_t c = 0; c < 3; ++c) {
        const size_t i = 3 * p + c;
        target[i] = static_cast<uint8_t>(Scale255(source[i], 255u - m) + Scale255(target[i], m));
      }
    }
    return;
  }
  const unsigned a = static_cast<unsigned>(alpha);
  for (size_t p = 0; p < pixels; ++p) {
    const unsigned o = Scale255(255u - mask[3 * p], a);
    for (size_t c = 0; c < 3; ++c) {
      const size_t i = 3 * p + c;
      target[i] = static_cast<uint8_t>(Scale255(source[i], o) + Scale255(target[i], 255u - o));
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
// mask needs a byte shuffle that SSE2 lacks; with AVX2 it is written out. 16
// pixels (48 bytes) a step, in three 16-byte parts: each takes its masks from
// 16 bytes of the mask row loaded at the start of its first pixel and spreads
// them over the pixels' bytes with one shuffle.
namespace avx2 {

// floor(a × b / 255) for 16-bit lanes: the product's high half by 0x8081,
// shifted 7 more, is exact for every product up to 255².
__attribute__((target("avx2"))) inline __m256i Scale255(__m256i a, __m256i b) {
  return _mm256_srli_epi16(
      _mm256_mulhi_epu16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(static_cast<int16_t>(0x8081))), 7);
}

__attribute__((target("avx2"))) inline __m128i Narrow(__m256i words) {
  return _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
}

// Where each byte of the three parts finds its pixel's mask in the 16 bytes
// loaded for the part (at the part's first byte less 0, 1, 2).
constexpr int kPartBack[3] = {0, 1, 2};
alignas(16) constexpr uint8_t kSpread[3][16] = {
    {0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15},
    {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15},
    {0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15},
};

template <bool kWithAlpha>
__attribute__((target("avx2"))) size_t MaskedGroups(uint8_t* __restrict target, const uint8_t* __restrict source,
                                                    const uint8_t* __restrict mask, size_t pixels, int alpha) {
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i level = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  const size_t groups = pixels / 16;
  for (size_t g = 0; g < groups; ++g) {
    for (int part = 0; part < 3; ++part) {
      const size_t at = 48 * g + 16 * static_cast<size_t>(part);
      const __m128i masks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + at - kPartBack[part]));
      const __m128i spread = _mm_shuffle_epi8(masks, _mm_load_si128(reinterpret_cast<const __m128i*>(kSpread[part])));
      const __m256i m = _mm256_cvtepu8_epi16(spread);
      const __m256i s = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at)));
      const __m256i d = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(target + at)));
      const __m256i cover = kWithAlpha ? Scale255(_mm256_sub_epi16(full, m), level) : _mm256_sub_epi16(full, m);
      const __m256i mixed = _mm256_add_epi16(Scale255(s, cover), Scale255(d, _mm256_sub_epi16(full, cover)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), Narrow(mixed));
    }
  }
  return 16 * groups;
}

__attribute__((target("avx2"))) void Masked(uint8_t* __restrict target, const uint8_t* __restrict source,
                                            const uint8_t* __restrict mask, size_t pixels, int alpha) {
  const size_t done = alpha < 0 ? MaskedGroups<false>(target, source, mask, pixels, alpha)
                                : MaskedGroups<true>(target, source, mask, pixels, alpha);
  MaskedBody(target + 3 * done, source + 3 * done, mask + 3 * done, pixels - done, alpha);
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

}  // namespace

const RowBlenders& Sse2Blenders() { return kSse2Set; }
const RowBlenders& Avx2Blenders() { return kAvx2Set; }

bool Avx2Available() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

const RowBlenders& Blenders() {
  static const RowBlenders& chosen = Avx2Available() ? kAvx2Set : kSse2Set;
  return chosen;
}

}  // namespace velmora
