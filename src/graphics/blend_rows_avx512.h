// The alpha-layout row blend for processors with the 512-bit byte
// instructions (AVX-512BW and the byte permute of AVX-512VBMI): the same
// bytes as the other sets, 64 bytes a step.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora {

bool Avx512Available();
// Only to be called where Avx512Available(); as RowBlenders::masked.
void MaskedAvx512(uint8_t* target, const uint8_t* source, const uint8_t* mask, size_t pixels, int alpha);

}  // namespace velmora
