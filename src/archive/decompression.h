// The two decoders of archive entries. Both read bits most significant first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

struct Surface;

// LZSS with a 256-byte window. Reads at most `input.size()` bytes (the
// entry's stored size) and writes at most `capacity` bytes to `out`; stops
// at whichever ends first, or when a token's bits run past the input.
// Returns the number of bytes decoded; bytes of `out` past them may have
// been written too.
size_t LzssDecode(std::string_view input, uint8_t* out, size_t capacity);
// The most bytes an LZSS stream of that many bytes can decode to.
size_t LzssMaxOutput(size_t inputBytes);
// Decodes into a new string of at most `capacity` bytes; the allocation is
// bounded by what the input can yield, whatever `capacity` says.
std::string LzssDecodeToString(std::string_view input, size_t capacity);

// Decodes an SPB picture into a new 24-bit surface of the size the stream
// gives. A truncated stream goes on as if the input continued with 1 bits.
// False, with the surface empty, when that size is not a surface the engine
// allows (zero, or beyond its bounds).
bool SpbDecode(std::string_view input, Surface& surface);

}  // namespace velmora
