#include "graphics/blend_rows.h"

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

VELMORA_ROW_BODY void KeyedBody(uint8_t* __restrict target, const uint8_t* __restrict source, size_t pixels,
                                const uint8_t key[3], int alpha) {
  const uint8_t k0 = key[0], k1 = key[1], k2 = key[2];
  const bool blend = alpha >= 0;
  const unsigned a = blend ? static_cast<unsigned>(alpha) : 255u;
  const unsigned keep = 255u - a;
  for (size_t p = 0; p < pixels; ++p) {
    const uint8_t* s = source + 3 * p;
    uint8_t* d = target + 3 * p;
    if (s[0] == k0 && s[1] == k1 && s[2] == k2) continue;
    for (int c = 0; c < 3; ++c) d[c] = blend ? static_cast<uint8_t>(Scale255(s[c], a) + Scale255(d[c], keep)) : s[c];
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

// One set of entry points per instruction set.
#define VELMORA_ROW_SET(suffix, attributes)                                                                            \
  attributes void Blend##suffix(uint8_t* t, const uint8_t* s, size_t n, uint8_t a) { BlendBody(t, s, n, a); }          \
  attributes void Keyed##suffix(uint8_t* t, const uint8_t* s, size_t n, const uint8_t k[3], int a) {                   \
    KeyedBody(t, s, n, k, a);                                                                                          \
  }                                                                                                                    \
  attributes void Masked##suffix(uint8_t* t, const uint8_t* s, const uint8_t* m, size_t n, int a) {                    \
    MaskedBody(t, s, m, n, a);                                                                                         \
  }                                                                                                                    \
  attributes void MaskedText##suffix(uint8_t* t, const uint8_t* s, const uint8_t* m, size_t n, int a) {                \
    MaskedTextBody(t, s, m, n, a);                                                                                     \
  }                                                                                                                    \
  attributes void Crossfade##suffix(uint8_t* w, const uint8_t* f, const uint8_t* o, size_t n, uint8_t l, unsigned p) { \
    CrossfadeBody(w, f, o, n, l, p);                                                                                   \
  }                                                                                                                    \
  constexpr RowBlenders k##suffix##Set = {Blend##suffix, Keyed##suffix, Masked##suffix, MaskedText##suffix,            \
                                          Crossfade##suffix};

VELMORA_ROW_SET(Sse2, )
VELMORA_ROW_SET(Avx2, __attribute__((target("avx2"))))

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
