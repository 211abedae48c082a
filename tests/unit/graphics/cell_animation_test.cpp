/*
 * AdvanceCell is driven with a made-up clock in steps of 10 ms, and the cells it selects are
 * recorded. The slot carries the animation's state between calls, so time must be passed in rising
 * order.
 */
#include "graphics/cell_animation.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/image_slot.h"

namespace velmora {
namespace {

// The cells shown at every 10 ms from 0 to `until`.
std::vector<int32_t> CellsOver(ImageSlot slot, uint32_t until) {
  // The slot was taken by value, so the caller's copy stays at its first cell. Repeats are folded,
  // leaving one entry per change.
  std::vector<int32_t> shown;
  for (uint32_t now = 0; now <= until; now += 10) {
    AdvanceCell(slot, now);
    if (shown.empty() || shown.back() != slot.currentCell) shown.push_back(slot.currentCell);
  }
  return shown;
}

ImageSlot Cells(int32_t count, int32_t delay, LoopMode loop, std::vector<int32_t> delays = {}) {
  ImageSlot slot;
  slot.cellCount = count;
  slot.cellDelay = delay;
  slot.loopMode = loop;
  slot.cellDelays = std::move(delays);
  return slot;
}

TEST(CellAnimationTest, LoopModes) {
  // A delay must be exceeded, not just reached: with 100 ms and 10 ms steps the changes come at
  // 110, 220 and so on to 660, six changes and seven entries.
  EXPECT_EQ(CellsOver(Cells(3, 100, LoopMode::Repeat), 700), (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(CellsOver(Cells(3, 100, LoopMode::StopAtLast), 700), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(CellsOver(Cells(4, 100, LoopMode::BackAndForth, {}), 1000),
            (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3}));
  EXPECT_EQ(CellsOver(Cells(3, kNoCellAnimation, LoopMode::Still), 700), (std::vector<int32_t>{0}));
  EXPECT_EQ(CellsOver(Cells(1, 10, LoopMode::Repeat), 700), (std::vector<int32_t>{0}));
}

TEST(CellAnimationTest, PerCellDelays) {
  // Each cell waits more than its own delay: 0 until 110, 1 until 320, 2 until 630.
  ImageSlot slot = Cells(3, kPerCellDelays, LoopMode::Repeat, {100, 200, 300});
  std::vector<std::pair<uint32_t, int32_t>> changes;
  for (uint32_t now = 0; now <= 700; now += 10) {
    if (AdvanceCell(slot, now)) changes.emplace_back(now, slot.currentCell);
  }
  EXPECT_EQ(changes, (std::vector<std::pair<uint32_t, int32_t>>{{110, 1}, {320, 2}, {630, 0}}));
}

TEST(CellAnimationTest, TheStopOfLoopModeOneChangesNothing) {
  ImageSlot slot = Cells(2, 10, LoopMode::StopAtLast);
  EXPECT_TRUE(AdvanceCell(slot, 20));
  // The delay has passed again, but the last cell stays, so the call reports no change.
  EXPECT_FALSE(AdvanceCell(slot, 40));
  EXPECT_EQ(slot.currentCell, 1);
}

}  // namespace
}  // namespace velmora
