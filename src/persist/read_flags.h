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
};

inline bool IsRead(const ReadFlags& flags, int32_t offset) {
  const auto byte = static_cast<size_t>(offset) / 8;
  return offset >= 0 && byte < flags.bits.size() && (flags.bits[byte] >> (offset % 8) & 1) != 0;
}

// Every step of the main loop passes its position here: reaching unread
// text ends skip mode when only read text is skipped, then the position
// counts as read. Without a bitmap this is one test.
inline void PassPosition(ReadFlags& flags, int32_t offset, bool skipReadTextOnly, bool& skipMode) {
  if (flags.bits.empty()) return;
  const auto byte = static_cast<size_t>(offset) / 8;
  const auto bit = static_cast<uint8_t>(1u << (offset % 8));
  const bool inside = offset >= 0 && byte < flags.bits.size();
  if (skipReadTextOnly && !(inside && (flags.bits[byte] & bit) != 0)) skipMode = false;
  if (inside) flags.bits[byte] |= bit;
}

// Allocates the bitmap for the current script length, all unread, and fills
// it from "kidoku.dat" as far as that file reaches.
void LoadReadFlags(EngineState& state);
// Writes the bitmap to "kidoku.dat" when there is one of at least one byte.
void SaveReadFlags(const EngineState& state);

}  // namespace velmora
