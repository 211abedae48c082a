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

// Allocates the bitmap for the current script length, all unread, and fills
// it from "kidoku.dat" as far as that file reaches.
void LoadReadFlags(EngineState& state);

}  // namespace velmora
