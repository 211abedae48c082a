// The read-flags: one bit per script byte, set when the main loop passes it,
// so skip mode can stop at text the player has not read yet.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

struct EngineState;

// Bit p mod 8 of byte p / 8 (lowest bit first) is the flag of offset p.
// Empty until `kidokuskip`; offsets beyond it count as unread.
struct ReadFlags {
  std::vector<uint8_t> bits;
};

inline bool IsRead(const ReadFlags& flags, int32_t offset) {
  const auto byte = static_cast<size_t>(offset) / 8;
  return offset >= 0 && byte < flags.bits.size() && (flags.bits[byte] >> (offset % 8) & 1) != 0;
}

// Allocates the bitmap for the current script length, all unread, and fills
// it from "kidoku.dat" as far as that file reaches.
void LoadReadFlags(EngineState& state);

}  // namespace velmora
