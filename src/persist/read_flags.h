// The read-flags: one bit per script byte, set when the main loop passes it,
// so skip mode can stop at text the player has not read yet.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

struct EngineState;

constexpr std::string_view kReadFlagFile = "kidoku.dat";

// Bit p mod 8 of byte p / 8 (lowest bit first) is the flag of offset p.
// Empty until `kidokuskip`; offsets beyond it count as unread.
struct ReadFlags {
  std::vector<uint8_t> bits;

  // Before every statement of the main loop: one test when there are no flags.
  void Mark(int32_t position) {
    const auto byte = static_cast<size_t>(position) >> 3;
    if (byte < bits.size()) bits[byte] |= static_cast<uint8_t>(1u << (position & 7));
  }
  bool IsRead(int32_t position) const {
    const auto byte = static_cast<size_t>(position) >> 3;
    return position >= 0 && byte < bits.size() && (bits[byte] >> (position & 7) & 1) != 0;
  }
};

// Allocates the bitmap for the current script length, all unread, and fills
// it from "kidoku.dat" as far as that file reaches.
void LoadReadFlags(EngineState& state);
// Writes the bitmap to "kidoku.dat" when there is one of at least one byte.
void SaveReadFlags(const EngineState& state);

}  // namespace velmora
