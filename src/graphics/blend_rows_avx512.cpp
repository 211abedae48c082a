#include "graphics/blend_rows_avx512.h"

#include <array>
// The intrinsics header would bring in the aligned allocator and with it the
// C library's process calls that engine code may not name; it is not used.
#define _MM_MALLOC_H_INCLUDED
#define __MM_MALLOC_H
#include <immintrin.h>

#include "graphics/blend_words.h"

namespace velmora {
namespace {

#define VELMORA_AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

constexpr size_t kChunk = 64;
// The permute is always written with a byte mask: GCC's form without one
// starts from an undefined register, which its warnings take for an
// uninitialised one.
constexpr __mmask64 kAll = ~__mmask64{0};

// A chunk of 64 bytes starts 0, 1 or 2 bytes into a pixel (64 = 1 mod 3).
// Loaded from the start of that pixel, the mask row holds the mask of every
// byte of the chunk within its 64 bytes; kSpread[phase][i] is where byte i's.
using SpreadTable = std::array<std::array<uint8_t, kChunk>, 3>;
alignas(64) constexpr SpreadTable kSpread = [] {
  SpreadTable table{};
  for (size_t phase = 0; phase < 3; ++phase) {
    for (size_t i = 0; i < kChunk; ++i) table[phase][i] = static_cast<uint8_t>((phase + i) / 3 * 3);
  }
  return table;
}();

VELMORA_BLEND_WORDS(VELMORA_AVX512, 512)

// One whole chunk at `at`, with the spread of its phase.
template <bool kWithAlpha>
VELMORA_AVX512 inline void BlendChunk(uint8_t* __restrict target, const uint8_t* __restrict source,
                                      const uint8_t* __restrict mask, size_t at, size_t phase, __m512i spread,
                                      __m512i level) {
  const __m512i m = _mm512_maskz_permutexvar_epi8(kAll, spread, _mm512_loadu_si512(mask + at - phase));
  const __m512i s = _mm512_loadu_si512(source + at);
  const __m512i d = _mm512_loadu_si512(target + at);
  // Pictures are mostly wholly opaque or wholly transparent; there the
  // blend keeps the target or (without an alpha) gives the source.
  if (_mm512_cmpeq_epi8_mask(m, _mm512_set1_epi8(-1)) == kAll) return;
  if (!kWithAlpha && _mm512_test_epi8_mask(m, m) == 0) {
    _mm512_storeu_si512(target + at, s);
    return;
  }
  _mm512_storeu_si512(target + at, MixBytes<kWithAlpha>(s, d, m, level));
}

// Three whole chunks a step, so that each has its phase fixed, then the
// whole chunks left; the last part of the row loads and stores only the
// row's bytes.
template <bool kWithAlpha>
VELMORA_AVX512 void MaskedChunks(uint8_t* __restrict target, const uint8_t* __restrict source,
                                 const uint8_t* __restrict mask, size_t bytes, int alpha) {
  const __m512i level = _mm512_set1_epi16(static_cast<int16_t>(alpha));
  const __m512i spread[3] = {_mm512_load_si512(kSpread[0].data()), _mm512_load_si512(kSpread[1].data()),
                             _mm512_load_si512(kSpread[2].data())};
  size_t at = 0;
  for (; at + 3 * kChunk <= bytes; at += 3 * kChunk) {
    BlendChunk<kWithAlpha>(target, source, mask, at, 0, spread[0], level);
    BlendChunk<kWithAlpha>(target, source, mask, at + kChunk, 1, spread[1], level);
    BlendChunk<kWithAlpha>(target, source, mask, at + 2 * kChunk, 2, spread[2], level);
  }
  size_t phase = 0;
  for (; at + kChunk <= bytes; at += kChunk, ++phase) {
    BlendChunk<kWithAlpha>(target, source, mask, at, phase, spread[phase], level);
  }
  if (at == bytes) return;
  const __mmask64 within = (__mmask64{1} << (bytes - at)) - 1;
  const __m512i m =
      _mm512_maskz_permutexvar_epi8(within, spread[phase], _mm512_maskz_loadu_epi8(within, mask + at - phase));
  const __m512i s = _mm512_maskz_loadu_epi8(within, source + at);
  const __m512i d = _mm512_maskz_loadu_epi8(within, target + at);
  _mm512_mask_storeu_epi8(target + at, within, MixBytes<kWithAlpha>(s, d, m, level));
}

}  // namespace

bool Avx512Available() {
  static const bool available = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return available;
}

void MaskedAvx512(uint8_t* target, const uint8_t* source, const uint8_t* mask, size_t pixels, int alpha) {
  if (alpha < 0) {
    MaskedChunks<false>(target, source, mask, 3 * pixels, alpha);
  } else {
    MaskedChunks<true>(target, source, mask, 3 * pixels, alpha);
  }
}

}  // namespace velmora
