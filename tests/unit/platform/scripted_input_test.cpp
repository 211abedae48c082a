/*
 * Checks how the text of an input script becomes a list of events, and how key names become key
 * codes. Good scripts go through Parse, which fails the test on a reported error, and the tests
 * then look at each event's kind, messages and other values. Bad scripts go straight to
 * ParseScriptedInput, because there the error itself is what is compared. Nothing is fed to a
 * platform here, so these tests cover only the parsed form and not the timing of events.
 */
#include "platform/headless/scripted_input.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace velmora::platform {
namespace {

using Kind = ScriptedEvent::Kind;

// The streamed text is evaluated only when the expectation fails, that is when `error` holds a
// value, so reading through it is allowed.
std::vector<ScriptedEvent> Parse(std::string_view text) {
  std::optional<ScriptedInputError> error;
  auto events = ParseScriptedInput(text, error);
  EXPECT_FALSE(error) << "line " << error->line << ": " << error->text;
  return events;
}

std::vector<MessageKind> Kinds(const ScriptedEvent& event) {
  std::vector<MessageKind> kinds;
  for (const Message& m : event.messages) kinds.push_back(m.kind);
  return kinds;
}

TEST(ScriptedInput, ClicksAndButtons) {
  const auto events = Parse("click\nclick 10 -20\nrclick\nmclick\nldown\nlup\nrdown\nrup\n");
  ASSERT_EQ(events.size(), 8u);
  using MK = MessageKind;
  EXPECT_EQ(Kinds(events[0]), (std::vector<MK>{MK::ButtonDown, MK::ButtonUp}));
  EXPECT_EQ(events[0].messages[0].button, MouseButton::Left);
  // Coordinates put a MouseMove before the button messages; the plain click above has none. They
  // may be negative.
  EXPECT_EQ(Kinds(events[1]), (std::vector<MK>{MK::MouseMove, MK::ButtonDown, MK::ButtonUp}));
  EXPECT_EQ(events[1].messages[0].x, 10);
  EXPECT_EQ(events[1].messages[0].y, -20);
  EXPECT_EQ(events[2].messages[0].button, MouseButton::Right);
  // Index 1 is the release, which must name the same button as the press.
  EXPECT_EQ(events[3].messages[1].button, MouseButton::Middle);
  const std::pair<MK, MouseButton> held[] = {{MK::ButtonDown, MouseButton::Left},
                                             {MK::ButtonUp, MouseButton::Left},
                                             {MK::ButtonDown, MouseButton::Right},
                                             {MK::ButtonUp, MouseButton::Right}};
  // Events 4 to 7 are ldown, lup, rdown and rup: one message each, so a script can hold a button
  // across other events.
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(events[4 + i].messages.size(), 1u);
    EXPECT_EQ(events[4 + i].messages[0].kind, held[i].first);
    EXPECT_EQ(events[4 + i].messages[0].button, held[i].second);
  }
  for (const ScriptedEvent& event : events) EXPECT_EQ(event.kind, Kind::Messages);
}

TEST(ScriptedInput, KeysArePressedWithTheCharacterTheyType) {
  // The last line has no line end and must still count.
  const auto events = Parse("key A\nkey RETURN\nkey F5\nkeydown SHIFT\nkeyup SHIFT\nkey 7");
  ASSERT_EQ(events.size(), 6u);
  using MK = MessageKind;
  EXPECT_EQ(Kinds(events[0]), (std::vector<MK>{MK::KeyDown, MK::Char, MK::KeyUp}));
  EXPECT_EQ(events[0].messages[0].key, kKeyA);
  // The key is named by its capital letter, but pressed without SHIFT it types the small one.
  EXPECT_EQ(events[0].messages[1].key, 'a');
  EXPECT_EQ(events[1].messages[1].key, '\r');
  EXPECT_EQ(Kinds(events[2]), (std::vector<MK>{MK::KeyDown, MK::KeyUp}));  // F5 types nothing
  EXPECT_EQ(events[2].messages[0].key, kKeyF1 + 4);
  // keydown and keyup give one message each and no character, so SHIFT stays down until its keyup.
  EXPECT_EQ(Kinds(events[3]), std::vector<MK>{MK::KeyDown});
  EXPECT_EQ(Kinds(events[4]), std::vector<MK>{MK::KeyUp});
  EXPECT_EQ(events[4].messages[0].key, kKeyShift);
  EXPECT_EQ(events[5].messages[1].key, '7');
}

TEST(ScriptedInput, OtherEvents) {
  const auto events = Parse("move 3 4\nwheel -2\nwait 250\nscreenshot out/a.png\nquit\n");
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].messages[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(events[0].messages[0].x, 3);
  EXPECT_EQ(events[1].messages[0].kind, MessageKind::Wheel);
  EXPECT_EQ(events[1].messages[0].wheelNotches, -2);
  EXPECT_EQ(events[2].kind, Kind::Wait);
  EXPECT_EQ(events[2].waitMs, 250u);
  EXPECT_TRUE(events[2].messages.empty());
  EXPECT_EQ(events[3].kind, Kind::Screenshot);
  EXPECT_EQ(events[3].file, "out/a.png");
  EXPECT_EQ(events[4].kind, Kind::Quit);
  // A quit carries the same Close message as a close, but has a kind of its own by which it can be
  // told apart.
  EXPECT_EQ(Kinds(events[4]), std::vector<MessageKind>{MessageKind::Close});
}

TEST(ScriptedInput, AnswersCloseAndTypedText) {
  const auto events = Parse("answer yes\nanswer ok\nanswer no\nanswer cancel\nclose\ntype  two  blanks \n");
  ASSERT_EQ(events.size(), 6u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(events[i].kind, Kind::Answer);
    // "yes" and "ok" are the first two lines and count as positive, "no" and "cancel" as negative.
    EXPECT_EQ(events[i].positiveAnswer, i < 2) << i;
    EXPECT_TRUE(events[i].messages.empty());
  }
  EXPECT_EQ(events[4].kind, Kind::Messages);
  EXPECT_EQ(Kinds(events[4]), std::vector<MessageKind>{MessageKind::Close});
  // The rest of the line after one blank, blanks kept.
  std::string typed;
  for (const Message& m : events[5].messages) typed.push_back(static_cast<char>(m.key));
  EXPECT_EQ(typed, " two  blanks ");
}

TEST(ScriptedInput, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
  const auto events = Parse("# a comment\n\n   \n\t# indented comment\n  click  \r\nwait 5\r\n#");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].line, 5);
  EXPECT_EQ(events[1].line, 6);
  EXPECT_TRUE(Parse("").empty());
}

TEST(ScriptedInput, ReportsTheFirstBadLine) {
  struct Case {
    const char* text;
    int line;
    const char* bad;
  };
  // Each row gives the script, the number of its bad line and that line's text. Among the rows are
  // missing, extra and malformed values, a wait too large for 32 bits, and words in the wrong
  // case.
  const Case cases[] = {
      {"click 1", 1, "click 1"},
      {"click\nclick x 2", 2, "click x 2"},
      {"rclick 1 2", 1, "rclick 1 2"},
      {"move 1", 1, "move 1"},
      {"move 1 2 3", 1, "move 1 2 3"},
      {"wheel", 1, "wheel"},
      {"wheel 1.5", 1, "wheel 1.5"},
      {"key", 1, "key"},
      {"key a", 1, "key a"},
      {"key F13", 1, "key F13"},
      {"keydown NOPE", 1, "keydown NOPE"},
      {"wait -1", 1, "wait -1"},
      {"wait 99999999999", 1, "wait 99999999999"},
      {"screenshot", 1, "screenshot"},
      {"quit now", 1, "quit now"},
      {"CLICK", 1, "CLICK"},
      {"answer", 1, "answer"},
      {"answer maybe", 1, "answer maybe"},
      {"close now", 1, "close now"},
      {"type", 1, "type"},
      {"type ", 1, "type "},
      {"\n\nfly away\nclick 1", 3, "fly away"},
  };
  for (const Case& c : cases) {
    std::optional<ScriptedInputError> error;
    EXPECT_TRUE(ParseScriptedInput(c.text, error).empty()) << c.text;
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_EQ(error->text, c.bad) << c.text;
  }
}

TEST(KeyCodeFromName, NamesTheKeysOfTheInputFile) {
  struct Case {
    const char* name;
    int code;
  };
  // Letters and digits stand for their own ASCII code. F alone is the letter, while F with a
  // number is a function key from 1 to 12 only, so F12 is kKeyF1 + 11 and F0 and F13 give -1.
  // Names are case-sensitive, and the sign in "F+1" must not pass as part of a number.
  const Case cases[] = {
      {"RETURN", kKeyReturn},
      {"SPACE", kKeySpace},
      {"ESCAPE", kKeyEscape},
      {"UP", kKeyUp},
      {"DOWN", kKeyDown},
      {"LEFT", kKeyLeft},
      {"RIGHT", kKeyRight},
      {"PAGEUP", kKeyPageUp},
      {"PAGEDOWN", kKeyPageDown},
      {"TAB", kKeyTab},
      {"CTRL", kKeyControl},
      {"SHIFT", kKeyShift},
      {"BACKSPACE", kKeyBackspace},
      {"DELETE", kKeyDelete},
      {"INSERT", kKeyInsert},
      {"HOME", kKeyHome},
      {"END", kKeyEnd},
      {"MINUS", kKeyMinus},
      {"A", 'A'},
      {"Z", 'Z'},
      {"0", '0'},
      {"9", '9'},
      {"F1", kKeyF1},
      {"F12", kKeyF1 + 11},
      {"F0", -1},
      {"F13", -1},
      {"F", 'F'},
      {"F+1", -1},
      {"a", -1},
      {"Return", -1},
      {"AB", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace velmora::platform
