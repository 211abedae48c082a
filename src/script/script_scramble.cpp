/*
 * XORs in place, so a second pass with the same kind restores the bytes.
 */
#include "script/script_scramble.h"

namespace velmora {

void ToggleScramble(std::string& bytes, ScrambleKind kind) {
  const char key = static_cast<char>(ScrambleKey(kind));
  for (char& c : bytes) c ^= key;
}

}  // namespace velmora
