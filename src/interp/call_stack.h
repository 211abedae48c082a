// The call stack shared by subroutine calls, loops and user commands. A
// return frame is one entry (the position to return to, 0 or more); a loop
// frame is four entries, the top one the negated position of the loop body.
#pragma once

#include <array>
#include <cstdint>

namespace velmora {

constexpr int kCallStackSize = 1000;

struct CallStack {
  std::array<int32_t, kCallStackSize> entries{};
  int32_t depth = 0;

  bool Full() const { return depth >= kCallStackSize; }
  // False when the stack is full; nothing is pushed then.
  bool Push(int32_t value) {
    if (Full()) return false;
    entries[static_cast<size_t>(depth++)] = value;
    return true;
  }
};

}  // namespace velmora
