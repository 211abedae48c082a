// The two scrambled script files: every byte XORed with a one-byte key.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

enum class ScrambleKind { Dat, Zat };

constexpr uint8_t kDatKey = 0x84;
constexpr uint8_t kZatKey = 0x9B;

constexpr uint8_t ScrambleKey(ScrambleKind kind) { return kind == ScrambleKind::Dat ? kDatKey : kZatKey; }

// Scrambling and unscrambling are the same operation.
void ToggleScramble(std::string& bytes, ScrambleKind kind);

}  // namespace velmora
