// The inner loops of composition and of the fades: one row of 24-bit pixels
// at a time. Each gives exactly the bytes of the blend table (blend_table.h).
// They are written so that the compiler vectorises them and are built twice,
// for the SSE2 baseline and for AVX2; the alpha-layout blend has a third
// form for the 512-bit byte instructions. The widest set the processor has
// is used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

struct RowBlenders {
  // d = T[s][alpha] + T[d][255 − alpha] over `bytes` bytes.
  void (*blend)(uint8_t* target, const uint8_t* source, size_t bytes, uint8_t alpha);
  // Pixels whose colour equals `key` (blue, green, red) are left alone; the
  // others are copied, or blended as `blend` when alpha is 0 … 255 (−1: copy).
  void (*keyed)(uint8_t* target, const uint8_t* source, size_t pixels, const uint8_t key[3], int alpha);
  // Alpha-layout pixels: the mask m of a pixel is the first byte of the pixel
  // at the same place in `mask`; 0 opaque, 255 transparent.
  //   alpha −1:  d = T[s][255 − m] + T[d][m]
  //   alpha set: o = T[255 − m][alpha]; d = T[s][o] + T[d][255 − o]
  void (*masked)(uint8_t* target, const uint8_t* source, const uint8_t* mask, size_t pixels, int alpha);
  // Text-sprite pixels, whose colour is already weighted by its cover:
  //   alpha −1:  d = min(255, T[d][m] + s)
  //   alpha set: d = min(255, T[d][m] + T[alpha][s])
  void (*maskedText)(uint8_t* target, const uint8_t* source, const uint8_t* mask, size_t pixels, int alpha);
  // One cross-fade frame on the bytes whose offset from the start of the span
  // has the given parity: work = T[level][new] + T[255 − level][old].
  void (*crossfade)(uint8_t* work, const uint8_t* fresh, const uint8_t* old, size_t bytes, uint8_t level,
                    unsigned parity);
};

const RowBlenders& Sse2Blenders();
// Only to be called where Avx2Available().
const RowBlenders& Avx2Blenders();
bool Avx2Available();
// Only to be called where Avx512Available() (blend_rows_avx512.h).
const RowBlenders& Avx512Blenders();
// The set for this processor, chosen once.
const RowBlenders& Blenders();

}  // namespace velmora
