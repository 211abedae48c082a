// The call stack shared by subroutine calls, loops and user commands. A
// return frame is one entry (the position to return to, 0 or more); a loop
// frame is four entries, the top one the negated position of the loop body.
//
// Depth and entries are restored from save data as they were written, so
// every read checks the depth first and never looks below the bottom or
// above the top of the table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velmora {

constexpr int kCallStackSize = 1000;
constexpr int kLoopFrameSize = 4;

struct LoopFrame {
  int32_t variable = 0;  // the loop variable's number
  int32_t end = 0;
  int32_t step = 0;
  int32_t bodyPosition = 0;  // where the body starts (stored negated)
};

struct CallStack {
  std::array<int32_t, kCallStackSize> entries{};
  int32_t depth = 0;

  // True when `count` more entries fit.
  bool HasRoom(int count) const { return depth >= 0 && depth <= kCallStackSize - count; }
  bool Full() const { return !HasRoom(1); }
  // True when no entry can be read: depth 0, or a damaged depth.
  bool Empty() const { return !Top(); }

  // False when the stack is full; nothing is pushed then.
  bool Push(int32_t value) {
    if (!HasRoom(1)) return false;
    entries[static_cast<size_t>(depth++)] = value;
    return true;
  }

  // The top entry, or nothing when the depth holds no valid entry.
  std::optional<int32_t> Top() const {
    if (depth <= 0 || depth > kCallStackSize) return std::nullopt;
    return entries[static_cast<size_t>(depth - 1)];
  }
  // Replaces the top entry; false when there is none.
  bool ReplaceTop(int32_t value) {
    if (!Top()) return false;
    entries[static_cast<size_t>(depth - 1)] = value;
    return true;
  }
  std::optional<int32_t> Pop() {
    const std::optional<int32_t> top = Top();
    if (top) --depth;
    return top;
  }

  // False when the four entries do not fit; nothing is pushed then.
  bool PushLoopFrame(const LoopFrame& frame) {
    if (!HasRoom(kLoopFrameSize)) return false;
    Push(frame.variable);
    Push(frame.end);
    Push(frame.step);
    // Body positions are above 0, so the negated value marks the frame.
    Push(-frame.bodyPosition);
    return true;
  }
  // The loop frame on top: the top entry is negative and the three entries
  // below it exist. Nothing when the top is no loop frame.
  std::optional<LoopFrame> TopLoopFrame() const {
    const std::optional<int32_t> topEntry = Top();
    if (!topEntry || *topEntry >= 0 || depth < kLoopFrameSize) return std::nullopt;
    const size_t top = static_cast<size_t>(depth - 1);
    const int64_t body = -static_cast<int64_t>(entries[top]);
    if (body > INT32_MAX) return std::nullopt;
    return LoopFrame{entries[top - 3], entries[top - 2], entries[top - 1], static_cast<int32_t>(body)};
  }

  // Removes the top frame whole: four entries for a loop frame, one for a
  // return frame, so no part of a frame is ever left behind. An incomplete
  // loop frame (a negative entry with fewer than four below) goes entirely.
  // False when the stack is empty.
  bool DropTopFrame() {
    const std::optional<int32_t> top = Top();
    if (!top) return false;
    depth = *top < 0 ? std::max(depth - kLoopFrameSize, 0) : depth - 1;
    return true;
  }
};

}  // namespace velmora
