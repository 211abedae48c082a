// The message queue, window timers and input state every backend shares.
#include <gtest/gtest.h>

#include <vector>

#include "test_platform.h"

namespace velmora::platform {
namespace {

using velmora::testing::TestPlatform;

// The fields not named here keep their defaults, so a test sets only what its message kind needs.
Message Key(MessageKind kind, int key) { return Message{.kind = kind, .key = key}; }
Message Button(MessageKind kind, MouseButton button) { return Message{.kind = kind, .button = button}; }

// Takes until TakeMessage returns false. Each take also updates the held keys and the mouse
// position, and the last one is a take on an empty queue, which counts as a wait.
std::vector<MessageKind> TakeAll(Platform& platform) {
  std::vector<MessageKind> kinds;
  for (Message m; platform.TakeMessage(m);) kinds.push_back(m.kind);
  return kinds;
}

TEST(MessageQueue, TakesMessagesInTheOrderTheyWerePosted) {
  TestPlatform platform;
  platform.PostMessage(Key(MessageKind::KeyDown, kKeyA));
  platform.PostMessage(Message{.kind = MessageKind::Paint});
  platform.PostMessage(Key(MessageKind::KeyUp, kKeyA));
  EXPECT_EQ(TakeAll(platform),
            (std::vector<MessageKind>{MessageKind::KeyDown, MessageKind::Paint, MessageKind::KeyUp}));
  Message m;
  EXPECT_FALSE(platform.TakeMessage(m));
}

// The held state follows the messages the engine has taken, not the ones still pending. If a post
// or a peek changed it, KeyHeld would run ahead of the message that explains it.
TEST(MessageQueue, PeekLeavesTheMessageAndTheInputState) {
  TestPlatform platform;
  Message m;
  EXPECT_FALSE(platform.PeekMessage(m));
  platform.PostMessage(Key(MessageKind::KeyDown, kKeySpace));
  ASSERT_TRUE(platform.PeekMessage(m));
  EXPECT_EQ(m.key, kKeySpace);
  EXPECT_FALSE(platform.KeyHeld(kKeySpace));
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyDown);
  EXPECT_TRUE(platform.KeyHeld(kKeySpace));
}

TEST(MessageQueue, OnlyATakeOnAnEmptyQueueCountsAsWaiting) {
  TestPlatform platform;
  Message m;
  // Neither of these two calls finds a message, but they are no message steps, so the count stays
  // at 0.
  platform.PeekMessage(m);
  platform.RemoveMessages(MessageKind::Paint);
  EXPECT_EQ(platform.emptySteps, 0);
  platform.PostMessage(Message{});
  platform.TakeMessage(m);
  EXPECT_EQ(platform.emptySteps, 0);
  // The take before this one emptied the queue, so this is the first that finds nothing.
  platform.TakeMessage(m);
  EXPECT_EQ(platform.emptySteps, 1);
}

TEST(MessageQueue, RemoveMessagesDropsOneKindAndKeepsTheOthersInOrder) {
  TestPlatform platform;
  platform.PostMessage(Button(MessageKind::ButtonDown, MouseButton::Left));
  platform.PostMessage(Message{.kind = MessageKind::Paint});
  platform.PostMessage(Button(MessageKind::ButtonUp, MouseButton::Left));
  platform.PostMessage(Button(MessageKind::ButtonDown, MouseButton::Right));
  platform.PostMessage(Message{.kind = MessageKind::Wheel, .wheelNotches = 1});
  // Pending here are left down, paint, left up, right down and wheel. Only the third goes; both
  // ButtonDown messages stay, each in its old place.
  platform.RemoveMessages(MessageKind::ButtonUp);
  platform.RemoveMessages(MessageKind::Char);  // none pending: nothing changes
  EXPECT_EQ(TakeAll(platform), (std::vector<MessageKind>{MessageKind::ButtonDown, MessageKind::Paint,
                                                         MessageKind::ButtonDown, MessageKind::Wheel}));
}

TEST(MessageQueue, RemovedButtonAndKeyMessagesStillChangeTheHeldState) {
  TestPlatform platform;
  platform.PostMessage(Button(MessageKind::ButtonDown, MouseButton::Left));
  platform.PostMessage(Key(MessageKind::KeyDown, kKeyControl));
  platform.RemoveMessages(MessageKind::ButtonDown);
  platform.RemoveMessages(MessageKind::KeyDown);
  EXPECT_TRUE(platform.KeyHeld(kKeyLeftButton));
  EXPECT_TRUE(platform.KeyHeld(kKeyControl));
  // The dropped release must still clear the button. Otherwise it would read as held from here on,
  // with no message left in the queue to let it go.
  platform.PostMessage(Button(MessageKind::ButtonUp, MouseButton::Left));
  platform.RemoveMessages(MessageKind::ButtonUp);
  EXPECT_FALSE(platform.KeyHeld(kKeyLeftButton));
}

TEST(InputState, FollowsTheTakenMessages) {
  TestPlatform platform;
  struct Step {
    Message message;
    int key;
    bool held;
  };
  // The steps run in order on one platform, so the state adds up: each row gives a message and
  // what its key must read right after it is taken.
  const Step steps[] = {
      {Key(MessageKind::KeyDown, kKeyA), kKeyA, true},
      {Key(MessageKind::KeyDown, kKeyF1 + 11), kKeyF1 + 11, true},
      {Key(MessageKind::KeyUp, kKeyA), kKeyA, false},
      {Button(MessageKind::ButtonDown, MouseButton::Right), kKeyRightButton, true},
      {Button(MessageKind::ButtonDown, MouseButton::Middle), kKeyMiddleButton, true},
      {Button(MessageKind::ButtonUp, MouseButton::Right), kKeyRightButton, false},
      {Key(MessageKind::Char, 'a'), 'a', false},  // a character is no key state
  };
  for (const Step& step : steps) {
    platform.PostMessage(step.message);
    Message m;
    ASSERT_TRUE(platform.TakeMessage(m));
    EXPECT_EQ(platform.KeyHeld(step.key), step.held) << step.key;
  }
  // F12 and the middle button had no release among the steps, so the releases of A and the right
  // button must have left them alone.
  EXPECT_TRUE(platform.KeyHeld(kKeyF1 + 11));
  EXPECT_TRUE(platform.KeyHeld(kKeyMiddleButton));
}

TEST(InputState, KeysOutsideTheTableAreNeverHeld) {
  TestPlatform platform;
  // Just below the table, the first index past its end, and far beyond it. The message itself is
  // still delivered; only the held state ignores the key, on the write as well as on the read.
  for (int key : {-1, kKeyCount, 100000}) {
    platform.PostMessage(Key(MessageKind::KeyDown, key));
    Message m;
    ASSERT_TRUE(platform.TakeMessage(m));
    EXPECT_FALSE(platform.KeyHeld(key)) << key;
  }
}

TEST(InputState, TheMousePositionIsTheLastMove) {
  TestPlatform platform;
  platform.PostMessage(Message{.kind = MessageKind::MouseMove, .x = 10, .y = 20});
  platform.PostMessage(Message{.kind = MessageKind::MouseMove, .x = -5, .y = 700});
  Message m;
  // Both moves are pending, yet the position is that of the first until the second is taken.
  // Negative coordinates are kept as they are.
  platform.TakeMessage(m);
  EXPECT_EQ(platform.MouseX(), 10);
  EXPECT_EQ(platform.MouseY(), 20);
  platform.TakeMessage(m);
  EXPECT_EQ(platform.MouseX(), -5);
  EXPECT_EQ(platform.MouseY(), 700);
}

// The ids of the timer messages a message step finds at `now`.
std::vector<int> TimersAt(TestPlatform& platform, uint32_t now) {
  // The clock is set first because the takes below look for due timers at this time. The loop ends
  // although the clock stands still: a timer found due starts its next period at `now`, so it is
  // not due twice. Messages of other kinds are thrown away.
  platform.now = now;
  std::vector<int> ids;
  for (Message m; platform.TakeMessage(m);) {
    if (m.kind == MessageKind::Timer) ids.push_back(m.timerId);
  }
  return ids;
}

TEST(WindowTimers, PostOneMessageEachPeriod) {
  TestPlatform platform;
  // The clock is set before the timer starts, since the period counts from the start: 1000 + 30 =
  // 1030, and then 1030 + 30 = 1060.
  platform.now = 1000;
  platform.StartTimer(1, 30);
  EXPECT_TRUE(TimersAt(platform, 1029).empty());
  EXPECT_EQ(TimersAt(platform, 1030), std::vector<int>{1});
  EXPECT_TRUE(TimersAt(platform, 1030).empty());
  EXPECT_TRUE(TimersAt(platform, 1059).empty());
  EXPECT_EQ(TimersAt(platform, 1060), std::vector<int>{1});
}

TEST(WindowTimers, MissedPeriodsAreNotMadeUpAndOnlyOneMessageWaits) {
  TestPlatform platform;
  platform.StartTimer(1, 30);
  Message m;
  // Two periods, at 30 and 60, have passed by now, but the timer posts a single message.
  platform.now = 65;
  platform.PeekMessage(m);  // due: one message waits
  platform.now = 500;
  platform.PeekMessage(m);  // due again, but one is still waiting
  EXPECT_EQ(TimersAt(platform, 500), std::vector<int>{1});
  // The next period counts from the last time the timer was found due.
  EXPECT_TRUE(TimersAt(platform, 529).empty());
  // 500 + 30 = 530. Counting on from the start would have given a message at 510, and counting
  // from 65 one at 515; the empty step at 529 rules out both.
  EXPECT_EQ(TimersAt(platform, 530), std::vector<int>{1});
}

TEST(WindowTimers, TimersRunSideBySideAndStopAlone) {
  TestPlatform platform;
  platform.StartTimer(1, 30);
  platform.StartTimer(2, 50);
  EXPECT_EQ(TimersAt(platform, 30), std::vector<int>{1});
  // Timer 1 was last due at 30 and is next due at 60, so only timer 2 has run out at 50.
  EXPECT_EQ(TimersAt(platform, 50), std::vector<int>{2});
  platform.StopTimer(1);
  // Timer 1 would have been due since 60, so only the stop keeps it out of the list.
  EXPECT_EQ(TimersAt(platform, 200), std::vector<int>{2});
  platform.StopTimer(2);
  platform.StopTimer(7);  // never started
  EXPECT_TRUE(TimersAt(platform, 1000).empty());
}

TEST(WindowTimers, StartingATimerAgainReplacesIt) {
  TestPlatform platform;
  platform.StartTimer(1, 30);
  platform.now = 20;
  platform.StartTimer(1, 100);
  // The first start would have run out at 30. The second replaces it and counts from its own
  // start: 20 + 100 = 120.
  EXPECT_TRUE(TimersAt(platform, 30).empty());
  EXPECT_EQ(TimersAt(platform, 120), std::vector<int>{1});
  // A stopped timer's slot can be used by another.
  platform.StopTimer(1);
  // The clock still stands at 120 from the last step, so this timer is due at 130.
  platform.StartTimer(3, 10);
  EXPECT_EQ(TimersAt(platform, 130), std::vector<int>{3});
}

TEST(WindowTimers, WorkAcrossTheClockWrap) {
  TestPlatform platform;
  // 16 ms before the 32-bit clock wraps to 0, so a period of 30 ends at 30 - 16 = 14. In uint32_t
  // arithmetic 13 - 0xFFFFFFF0 is 29 and 14 - 0xFFFFFFF0 is 30, so the elapsed time stays right
  // across the wrap where a plain comparison of the two times would not.
  platform.now = 0xFFFFFFF0u;
  platform.StartTimer(1, 30);
  EXPECT_TRUE(TimersAt(platform, 0xFFFFFFFFu).empty());
  EXPECT_TRUE(TimersAt(platform, 13).empty());
  EXPECT_EQ(TimersAt(platform, 14), std::vector<int>{1});
}

}  // namespace
}  // namespace velmora::platform
