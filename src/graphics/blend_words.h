// The alpha-layout blend on bytes held as 16-bit words, written once for
// the 256-bit and the 512-bit registers: VELMORA_BLEND_WORDS(attributes, bits)
// defines, for __m<bits>i and functions built with the attributes:
//   Scale255(a, b)         floor(a × b / 255) in each word: the product's high
//                          half by 0x8081, shifted 7 more, is exact for every
//                          product up to 255²;
//   MixWords<alpha>(s, d, m, level)
//                          source words s over target words d with mask words
//                          m (each 0 … 255): the cover 255 − m, weighted by the
//                          level when there is an alpha;
//   MixBytes<alpha>(s, d, m, level)
//                          the same for every byte, the even bytes masked out
//                          and the odd ones shifted down; each result is at
//                          most 255, so the odd bytes' words shift back whole.
// The file that uses it includes the intrinsics header first.
#pragma once

#define VELMORA_BLEND_WORDS(attributes, bits)                                                                          \
  attributes inline __m##bits##i Scale255(__m##bits##i a, __m##bits##i b) {                                            \
    return _mm##bits##_srli_epi16(                                                                                     \
        _mm##bits##_mulhi_epu16(_mm##bits##_mullo_epi16(a, b), _mm##bits##_set1_epi16(static_cast<int16_t>(0x8081))),  \
        7);                                                                                                            \
  }                                                                                                                    \
  template <bool kWithAlpha>                                                                                           \
  attributes inline __m##bits##i MixWords(__m##bits##i s, __m##bits##i d, __m##bits##i m, __m##bits##i level) {        \
    const __m##bits##i full = _mm##bits##_set1_epi16(255);                                                             \
    const __m##bits##i open = _mm##bits##_xor_si##bits(m, full);                                                       \
    const __m##bits##i cover = kWithAlpha ? Scale255(open, level) : open;                                              \
    const __m##bits##i rest = kWithAlpha ? _mm##bits##_xor_si##bits(cover, full) : m;                                  \
    return _mm##bits##_add_epi16(Scale255(s, cover), Scale255(d, rest));                                               \
  }                                                                                                                    \
  template <bool kWithAlpha>                                                                                           \
  attributes inline __m##bits##i MixBytes(__m##bits##i s, __m##bits##i d, __m##bits##i m, __m##bits##i level) {        \
    const __m##bits##i low = _mm##bits##_set1_epi16(0x00FF);                                                           \
    const __m##bits##i even = MixWords<kWithAlpha>(_mm##bits##_and_si##bits(s, low), _mm##bits##_and_si##bits(d, low), \
                                                   _mm##bits##_and_si##bits(m, low), level);                           \
    const __m##bits##i odd = MixWords<kWithAlpha>(_mm##bits##_srli_epi16(s, 8), _mm##bits##_srli_epi16(d, 8),          \
                                                  _mm##bits##_srli_epi16(m, 8), level);                                \
    return _mm##bits##_or_si##bits(even, _mm##bits##_slli_epi16(odd, 8));                                              \
  }
