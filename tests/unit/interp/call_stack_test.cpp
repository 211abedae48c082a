/*
 * Exercises CallStack, in which return positions and loop frames share one array of 32-bit
 * entries. A return frame is a single entry of zero or more; a loop frame takes four, and its top
 * entry is the negated body position, so the sign of the top tells the two apart. Several tests
 * assign depth directly to reach a nearly full or damaged stack without pushing.
 */
#include "interp/call_stack.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The first value ends up at the bottom. Values are pushed raw, so a test can lay out incomplete
// loop frames that PushLoopFrame would not produce.
CallStack StackOf(std::initializer_list<int32_t> entries) {
  CallStack stack;
  for (const int32_t entry : entries) EXPECT_TRUE(stack.Push(entry));
  return stack;
}

TEST(CallStackTest, PushesUpToItsSizeAndNoFurther) {
  CallStack stack;
  for (int i = 0; i < kCallStackSize; ++i) ASSERT_TRUE(stack.Push(i));
  EXPECT_TRUE(stack.Full());
  EXPECT_FALSE(stack.Push(7));
  EXPECT_EQ(stack.depth, kCallStackSize);
  EXPECT_EQ(stack.Top(), kCallStackSize - 1);
}

TEST(CallStackTest, LoopFramesNeedFourFreeEntries) {
  CallStack stack;
  stack.depth = kCallStackSize - kLoopFrameSize;
  EXPECT_TRUE(stack.HasRoom(kLoopFrameSize));
  stack.depth = kCallStackSize - kLoopFrameSize + 1;
  EXPECT_FALSE(stack.HasRoom(kLoopFrameSize));
  EXPECT_FALSE(stack.PushLoopFrame(LoopFrame{1, 2, 3, 4}));
  // A refused loop frame leaves the depth alone, so no part of it is left on the stack.
  EXPECT_EQ(stack.depth, kCallStackSize - kLoopFrameSize + 1);
}

TEST(CallStackTest, AnEmptyOrDamagedStackYieldsNothing) {
  // A depth below zero or above the stack's size reads as empty, and the failed calls do not
  // repair it.
  for (const int32_t depth : {0, -1, -5000, kCallStackSize + 1, 1 << 30}) {
    CallStack stack;
    stack.depth = depth;
    EXPECT_TRUE(stack.Empty()) << depth;
    EXPECT_FALSE(stack.Top()) << depth;
    EXPECT_FALSE(stack.Pop()) << depth;
    EXPECT_FALSE(stack.ReplaceTop(1)) << depth;
    EXPECT_FALSE(stack.TopLoopFrame()) << depth;
    EXPECT_FALSE(stack.DropTopFrame()) << depth;
    EXPECT_EQ(stack.depth, depth);
    // Only a stack that is really empty takes new entries.
    EXPECT_EQ(stack.Push(1), depth == 0) << depth;
  }
}

TEST(CallStackTest, ReturnFramesPopInReverseOrder) {
  CallStack stack = StackOf({10, 20});
  // Replacing the top keeps the depth, so 25 takes the place of 20 and 10 is still underneath.
  EXPECT_TRUE(stack.ReplaceTop(25));
  EXPECT_EQ(stack.Pop(), 25);
  EXPECT_EQ(stack.Pop(), 10);
  EXPECT_TRUE(stack.Empty());
}

TEST(CallStackTest, LoopFrameKeepsItsFieldsAndMarksItsTop) {
  CallStack stack = StackOf({42});
  ASSERT_TRUE(stack.PushLoopFrame(LoopFrame{7, -3, -1, 1234}));
  // One return entry and four loop entries make 5.
  EXPECT_EQ(stack.depth, 5);
  EXPECT_EQ(stack.Top(), -1234);
  const std::optional<LoopFrame> frame = stack.TopLoopFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->variable, 7);
  EXPECT_EQ(frame->end, -3);
  EXPECT_EQ(frame->step, -1);
  EXPECT_EQ(frame->bodyPosition, 1234);
}

struct DropCase {
  std::initializer_list<int32_t> entries;
  int32_t depthAfter;
};

TEST(CallStackTest, DroppingTheTopFrameNeverLeavesPartOfIt) {
  // A negative top removes four entries, or whatever is left if there are fewer: the nested case
  // goes from 8 to 4, while {3, -40} goes from 2 to 0. Any other top removes one.
  const DropCase cases[] = {
      {{5}, 0},                            // one return frame
      {{5, 6}, 1},                         // return frames go one at a time
      {{5, 1, 10, 1, -40}, 1},             // a whole loop frame above a return frame
      {{1, 10, 1, -40, 1, 9, 2, -60}, 4},  // nested loops: the inner one only
      {{3, -40}, 0},                       // an incomplete loop frame goes entirely
      {{0}, 0},                            // position 0 is a return frame
  };
  for (const DropCase& c : cases) {
    CallStack stack = StackOf(c.entries);
    EXPECT_TRUE(stack.DropTopFrame());
    EXPECT_EQ(stack.depth, c.depthAfter) << "from depth " << c.entries.size();
  }
}

TEST(CallStackTest, OnlyCompleteLoopFramesCountAsLoops) {
  // A loop needs a negative top with three entries below it, and that top must have a positive
  // counterpart; negating INT32_MIN would overflow.
  EXPECT_FALSE(StackOf({5}).TopLoopFrame());
  EXPECT_FALSE(StackOf({1, 2, -3}).TopLoopFrame());             // three entries only
  EXPECT_FALSE(StackOf({1, 10, 1, INT32_MIN}).TopLoopFrame());  // no position negates to it
  EXPECT_TRUE(StackOf({1, 10, 1, -1}).TopLoopFrame());
}

}  // namespace
}  // namespace velmora
