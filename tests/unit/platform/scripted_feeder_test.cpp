// Scripted input handed to the engine one event per wait, and the headless
// backend's virtual clock around it.
#include "platform/scripted_feeder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_platform.h"
#include "platform/run_timeout.h"
#include "test_platform.h"

namespace velmora::platform {
namespace {

using velmora::testing::TestPlatform;

// Drops the parse error. A bad line leaves the list empty, so a mistake in a test's script shows
// up as missing messages, not as a parse failure.
std::vector<ScriptedEvent> Events(std::string_view text) {
  std::optional<ScriptedInputError> error;
  return ParseScriptedInput(text, error);
}

// Takes until a take finds nothing, which also moves the platform's pointer and held keys along.
// On a HeadlessPlatform an empty queue is a wait that brings in the next scripted event, so there
// this runs on through the script until a step yields no message.
std::vector<Message> Drain(Platform& platform) {
  std::vector<Message> messages;
  for (Message m; platform.TakeMessage(m);) messages.push_back(m);
  return messages;
}

// Tests the feeder by itself: each test calls Feed with a time of its choosing and looks at what
// was posted to `target`. Screenshot requests are only recorded by path, so no picture is written.
class ScriptedFeederTest : public ::testing::Test {
 protected:
  // The callback holds a pointer to the fixture, so the feeder must not outlive the test that made
  // it.
  ScriptedFeeder Feeder(std::string_view text, bool autoClick = false) {
    return ScriptedFeeder(Events(text), autoClick, [this](const std::string& path) { screenshots.push_back(path); });
  }

  TestPlatform target;
  std::vector<std::string> screenshots;
};

TEST_F(ScriptedFeederTest, HandsOutOneEventPerEmptyQueue) {
  ScriptedFeeder feeder = Feeder("key A\nclick\n");
  feeder.Feed(0, target);
  EXPECT_EQ(Drain(target).size(), 3u);  // down, character, up
  feeder.Feed(1, target);
  // A click without coordinates is a button down and up, with no move before them.
  EXPECT_EQ(Drain(target).size(), 2u);
  feeder.Feed(2, target);
  EXPECT_TRUE(Drain(target).empty());
}

TEST_F(ScriptedFeederTest, AWaitHoldsBackTheNextEvent) {
  ScriptedFeeder feeder = Feeder("wait 100\nclick\n");
  // The wait begins when the feeder reaches it, not at time 0: 50 + 100 = 150, so 149 is still too
  // early.
  feeder.Feed(50, target);
  EXPECT_TRUE(Drain(target).empty());
  feeder.Feed(149, target);
  EXPECT_TRUE(Drain(target).empty());
  feeder.Feed(150, target);
  EXPECT_EQ(Drain(target).size(), 2u);
}

TEST_F(ScriptedFeederTest, ScreenshotsAreTakenOnTheWayToTheNextEvent) {
  ScriptedFeeder feeder = Feeder("screenshot a.png\nscreenshot b.png\nclick\nscreenshot c.png\n");
  feeder.Feed(0, target);
  // A screenshot does not use up a feed. One call takes both and goes on to the click behind them.
  EXPECT_EQ(screenshots, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(Drain(target).size(), 2u);
  feeder.Feed(1, target);
  // The last screenshot is taken although no event follows it.
  EXPECT_EQ(screenshots.size(), 3u);
}

TEST_F(ScriptedFeederTest, ButtonsAndTheWheelCarryThePointerPosition) {
  ScriptedFeeder feeder = Feeder("click 30 40\nclick\nmove 7 8\nwheel 1\nrclick\n");
  std::vector<Message> all;
  // Five events, one per feed. They give 3 + 2 + 1 + 1 + 2 = 9 messages, as only the first click
  // has coordinates and so a move before it.
  for (uint32_t t = 0; t < 5; ++t) {
    feeder.Feed(t, target);
    for (const Message& m : Drain(target)) all.push_back(m);
  }
  ASSERT_EQ(all.size(), 9u);
  // The first five are the two clicks; the second click has no coordinates and keeps 30, 40. The
  // last four are the move to 7, 8, the wheel and the right click, which keep the new position.
  const std::pair<int, int> positions[] = {{30, 40}, {30, 40}, {30, 40}, {30, 40}, {30, 40},
                                           {7, 8},   {7, 8},   {7, 8},   {7, 8}};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].x, positions[i].first) << i;
    EXPECT_EQ(all[i].y, positions[i].second) << i;
  }
  EXPECT_EQ(target.MouseX(), 7);
}

TEST_F(ScriptedFeederTest, AutoClickAnswersAfter100MillisecondsWhenNoEventIsLeft) {
  ScriptedFeeder feeder = Feeder("click 5 6\n", true);
  feeder.Feed(0, target);
  Drain(target);
  // The first feed that finds no event left starts the 100 ms, so the answer is due at 10 + 100 =
  // 110 and not 100 ms after the scripted click.
  feeder.Feed(10, target);
  EXPECT_TRUE(Drain(target).empty());
  feeder.Feed(109, target);
  EXPECT_TRUE(Drain(target).empty());
  feeder.Feed(110, target);
  const std::vector<Message> click = Drain(target);
  ASSERT_EQ(click.size(), 2u);
  EXPECT_EQ(click[0].kind, MessageKind::ButtonDown);
  EXPECT_EQ(click[1].kind, MessageKind::ButtonUp);
  // The automatic click lands where the pointer was last put, here by the scripted click.
  EXPECT_EQ(click[0].x, 5);
  // The next answer waits its own 100 ms.
  feeder.Feed(111, target);
  EXPECT_TRUE(Drain(target).empty());
  feeder.Feed(211, target);
  EXPECT_EQ(Drain(target).size(), 2u);
}

TEST_F(ScriptedFeederTest, WithoutAutoClickNothingComesAfterTheEvents) {
  ScriptedFeeder feeder = Feeder("");
  for (uint32_t t : {0u, 100u, 100000u}) feeder.Feed(t, target);
  EXPECT_TRUE(Drain(target).empty());
}

TEST_F(ScriptedFeederTest, QuitClosesTheWindowAndAnswersOneQuestionYes) {
  ScriptedFeeder feeder = Feeder("quit\n");
  // Nothing has been fed yet. The quit is next, but it is no answer, so a box gets none and the
  // quit stays for the next wait.
  EXPECT_EQ(feeder.TakeAnswer(), std::nullopt);
  feeder.Feed(0, target);
  const std::vector<Message> close = Drain(target);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].kind, MessageKind::Close);
  // Feeding the quit also left a yes for the question the engine may ask on closing. It is used up
  // by one box.
  EXPECT_EQ(feeder.TakeAnswer(), true);
  EXPECT_EQ(feeder.TakeAnswer(), std::nullopt);
}

// An answer is taken only by a box, and only when it is the next event.
TEST_F(ScriptedFeederTest, AnswersGoToTheNextBoxAndAreDroppedByAWait) {
  ScriptedFeeder feeder = Feeder("answer no\nclick\nanswer cancel\nanswer yes\nkey A\n");
  // A box takes its answer straight from the head of the script, with no feed before it. False is
  // a scripted no; nullopt means the script has no answer to give.
  EXPECT_EQ(feeder.TakeAnswer(), false);
  EXPECT_EQ(feeder.TakeAnswer(), std::nullopt);  // the click is next
  feeder.Feed(0, target);
  EXPECT_EQ(Drain(target).size(), 2u);
  // The click has been fed, so "answer cancel" is now at the head. Cancel reads as false, just
  // like no.
  EXPECT_EQ(feeder.TakeAnswer(), false);
  feeder.Feed(1, target);  // a wait, not a box: the stray answer is passed over
  EXPECT_EQ(Drain(target).size(), 3u);
}

TEST_F(ScriptedFeederTest, CloseAsksLikeAnyBox) {
  ScriptedFeeder feeder = Feeder("close\nanswer no\n");
  feeder.Feed(0, target);
  const std::vector<Message> close = Drain(target);
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(close[0].kind, MessageKind::Close);
  // Unlike quit, close brings no yes of its own; the box gets the answer on the next script line.
  EXPECT_EQ(feeder.TakeAnswer(), false);
}

TEST(ScriptedInput, TypedTextBecomesOneCharacterMessageEach) {
  // The text after "type " is UTF-8. Its three-byte last character must come out as one Shift-JIS
  // code with the lead byte in the high half, not as a message per byte.
  const std::vector<ScriptedEvent> events = Events("type a b\xE3\x81\x82\n");
  ASSERT_EQ(events.size(), 1u);
  std::vector<int> codes;
  for (const Message& m : events[0].messages) {
    EXPECT_EQ(m.kind, MessageKind::Char);
    codes.push_back(m.key);
  }
  EXPECT_EQ(codes, (std::vector<int>{'a', ' ', 'b', 0x82A0}));  // あ is 82 A0
}

TEST(MessageBoxAnswers, MapToTheButtonsOfTheBox) {
  using B = MessageBoxButtons;
  using R = MessageBoxResult;
  // The box has a single button, so even a negative answer gives Ok.
  EXPECT_EQ(AnswerOfButtons(B::Ok, false), R::Ok);
  EXPECT_EQ(AnswerOfButtons(B::YesNo, true), R::Yes);
  EXPECT_EQ(AnswerOfButtons(B::YesNo, false), R::No);
  EXPECT_EQ(AnswerOfButtons(B::OkCancel, true), R::Ok);
  EXPECT_EQ(AnswerOfButtons(B::OkCancel, false), R::Cancel);
}

TEST(HeadlessPlatform, SleepingAdvancesTheVirtualClock) {
  HeadlessPlatform platform{RunOptions{}};
  EXPECT_EQ(platform.Now(), 0u);
  platform.Sleep(60000);
  EXPECT_EQ(platform.Now(), 60000u);
}

TEST(HeadlessPlatform, AnEmptyMessageStepLetsOneMillisecondPassWhenNothingElseDid) {
  HeadlessPlatform platform{RunOptions{}};
  Message m;
  // Each empty take adds 1 ms, which makes 5. Without it, a loop that only polls for messages
  // would never see the time move.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(platform.TakeMessage(m));
  EXPECT_EQ(platform.Now(), 5u);
  platform.Sleep(3);
  // The clock has moved by 3 since the last empty take, so this one adds nothing: 5 + 3 = 8.
  EXPECT_FALSE(platform.TakeMessage(m));
  EXPECT_EQ(platform.Now(), 8u);  // the sleep was the time passing
  EXPECT_FALSE(platform.PeekMessage(m));
  EXPECT_EQ(platform.Now(), 8u);  // a peek does not wait
}

TEST(HeadlessPlatform, ScriptedEventsArriveWhenTheEngineWaits) {
  RunOptions options;
  options.events = Events("key SPACE\nwait 10\nclick\n");
  HeadlessPlatform platform{std::move(options)};
  Message m;
  EXPECT_FALSE(platform.PeekMessage(m));  // peeking is not waiting
  // The queue is empty, so this take brings in the key event and returns its first message in the
  // same call.
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyDown);
  EXPECT_TRUE(platform.KeyHeld(kKeySpace));
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::Char);
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_FALSE(platform.KeyHeld(kKeySpace));
  // The wait: empty steps until 10 ms have passed, then the click.
  int emptySteps = 0;
  while (!platform.TakeMessage(m)) ++emptySteps;
  EXPECT_EQ(m.kind, MessageKind::ButtonDown);
  // Each empty step is worth 1 ms, so about 10 are needed. The bounds leave one step either way
  // for where the wait begins and ends.
  EXPECT_GE(emptySteps, 9);
  EXPECT_LE(emptySteps, 11);
}

TEST(HeadlessPlatform, TimersFireOnTheVirtualClock) {
  HeadlessPlatform platform{RunOptions{}};
  platform.StartTimer(1, 30);
  platform.Sleep(30);
  Message m;
  // The sleep only moves the clock; the timer is found due by this take.
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::Timer);
  EXPECT_EQ(m.timerId, 1);
}

TEST(HeadlessPlatform, MaxTimeEndsTheRun) {
  RunOptions options;
  options.maxTimeMs = 50;
  HeadlessPlatform platform{std::move(options)};
  platform.Sleep(49);
  // The limit counts as reached at 50 itself, so 49 passes and the next millisecond throws.
  EXPECT_THROW(platform.Sleep(1), RunTimeout);

  RunOptions polling;
  polling.maxTimeMs = 20;
  HeadlessPlatform poller{std::move(polling)};
  Message m;
  // The loop has no exit of its own: 20 empty takes of 1 ms each bring the clock to the limit, and
  // the exception ends it.
  const auto pollForever = [&] {
    for (;;) poller.TakeMessage(m);
  };
  EXPECT_THROW(pollForever(), RunTimeout);
  EXPECT_EQ(poller.Now(), 20u);
}

TEST(HeadlessPlatform, BoxesAreAnsweredByScriptedAnswersElseYes) {
  RunOptions options;
  options.events = Events("answer no\nclick\n");
  HeadlessPlatform platform{std::move(options)};
  using B = MessageBoxButtons;
  EXPECT_EQ(platform.ShowMessageBox("c", "t", B::YesNo, MessageBoxIcon::Question), MessageBoxResult::No);
  // The next event is the click, not an answer, so the box falls back to yes, which is Ok for
  // these buttons.
  EXPECT_EQ(platform.ShowMessageBox("c", "t", B::OkCancel, MessageBoxIcon::None), MessageBoxResult::Ok);
  Message m;
  ASSERT_TRUE(platform.TakeMessage(m));  // the click stayed for the next wait
  EXPECT_EQ(m.kind, MessageKind::ButtonDown);
}

TEST(HeadlessPlatform, TheWallClockStartsAtTheGivenDateAndRunsWithTheVirtualClock) {
  RunOptions options;
  options.startDate = ParseDateTime("2024-02-29T23:59:58");
  HeadlessPlatform platform{std::move(options)};
  // 23:59:58 plus 2.5 seconds is half a second past midnight. The day after 29 February is 1
  // March, and the fraction is dropped.
  platform.Sleep(2500);
  const WallTime t = platform.WallClock();
  EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
            std::vector<int>({2024, 3, 1, 0, 0, 0}));
}

TEST(WallClock, DatesOutsideTheCalendarAreRefused) {
  // In turn: 29 February outside a leap year, month 13, a blank in place of the T, hour 24, a
  // month of one digit, and a letter among the digits.
  for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01 00:00:00", "2024-01-01T24:00:00",
                          "2024-1-01T00:00:00", "2024-01-01T00:00:0x"}) {
    EXPECT_EQ(ParseDateTime(bad), std::nullopt) << bad;
  }
  EXPECT_NE(ParseDateTime("1999-12-31T23:59:59"), std::nullopt);
}

// Width and height of a PNG file, from its header chunk.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Zeroed, so that a missing or short file gives a size of 0 by 0, which fails the comparison,
  // and not stray bytes.
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // PNG numbers are big-endian. Each byte is widened before the shift, as an int could overflow
  // when the top byte moves up by 24.
  const auto word = [&](int at) {
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 | head[at + 3];
  };
  // An 8-byte signature, a 4-byte chunk length and the 4-byte name IHDR come first, so the width
  // is at 16 and the height at 20.
  return {word(16), word(20)};
}

TEST(HeadlessPlatform, AScriptedScreenshotWritesTheShownPicture) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora-screenshot-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string before = (folder / "before.png").string();
  const std::string after = (folder / "after.png").string();
  RunOptions options;
  options.events = Events("screenshot " + before + "\nclick\nscreenshot " + after + "\nclick\n");
  HeadlessPlatform platform{std::move(options)};
  platform.CreateMainWindow({640, 480});
  platform.ResizeMainWindow({320, 240});
  Message m;
  platform.TakeMessage(m);  // nothing shown yet: the black client area
  std::vector<uint8_t> pixels(static_cast<size_t>(12) * 3 * 4, 0x7F);
  // Must come after the take that writes the first screenshot and before the drain that reaches
  // the second: the first is to show the resized client area, 320 by 240, and the second this 12
  // by 3 picture.
  platform.Present(DisplayImage{pixels.data(), 12, 3, 12 * 3});
  Drain(platform);
  platform.TakeMessage(m);
  EXPECT_EQ(PngSize(before), (std::pair<uint32_t, uint32_t>{320, 240}));
  EXPECT_EQ(PngSize(after), (std::pair<uint32_t, uint32_t>{12, 3}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora::platform
