/*
 * Turns scripted input text into a list of events, at most one per line. ParseScriptedInput cuts
 * the text into lines and looks at the first word: a `type` line goes to ParseTypedText as raw
 * text, because its blanks matter, and any other verb goes to ParseEvent as split words. Both
 * append messages to the event in the order they are to be delivered and return false for a
 * malformed line, which ends the parse and discards the events gathered before it.
 */
#include "platform/headless/scripted_input.h"

#include <charconv>
#include <sstream>

#include "platform/key_codes.h"
#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

struct NamedKey {
  std::string_view name;
  int code;
};

// Names are matched exactly, in upper case. Letters, digits and function keys are not listed
// because KeyCodeFromName computes their codes.
constexpr NamedKey kNamedKeys[] = {
    {"RETURN", kKeyReturn}, {"SPACE", kKeySpace},     {"ESCAPE", kKeyEscape},     {"UP", kKeyUp},
    {"DOWN", kKeyDown},     {"LEFT", kKeyLeft},       {"RIGHT", kKeyRight},       {"PAGEUP", kKeyPageUp},
    {"PAGEDOWN", kKeyPageDown}, {"TAB", kKeyTab},     {"CTRL", kKeyControl},      {"SHIFT", kKeyShift},
    {"BACKSPACE", kKeyBackspace}, {"DELETE", kKeyDelete}, {"INSERT", kKeyInsert}, {"HOME", kKeyHome},
    {"END", kKeyEnd},       {"MINUS", kKeyMinus},
};

constexpr std::string_view kTypeVerb = "type";

// Stream extraction skips runs of white space, the '\r' of a CRLF line included, so no word is
// ever empty and a blank line gives an empty list.
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The number must fill the whole text: "-3" is accepted, while "12px", "+5" and a value too large
// for int give nothing.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The character a key press types, as the window system would translate it.
int CharacterOfKey(int key) {
  // Letters come out in lower case whatever the state of Shift, which is not consulted here.
  if (key >= kKeyA && key < kKeyA + 26) return 'a' + (key - kKeyA);
  if (key >= kKeyDigit0 && key < kKeyDigit0 + 10) return key;
  if (key == kKeyReturn || key == kKeySpace || key == kKeyEscape || key == kKeyTab || key == kKeyBackspace) return key;
  if (key == kKeyMinus) return '-';
  // Zero stands for "types nothing", so AddKeyPress sends no Char for arrows or function keys.
  return 0;
}

Message KeyMessage(MessageKind kind, int key) { return Message{.kind = kind, .key = key}; }

Message ButtonMessage(MessageKind kind, MouseButton button) { return Message{.kind = kind, .button = button}; }

// Char goes between KeyDown and KeyUp, the order in which a real key press produces them.
void AddKeyPress(ScriptedEvent& event, int key) {
  event.messages.push_back(KeyMessage(MessageKind::KeyDown, key));
  if (const int c = CharacterOfKey(key)) event.messages.push_back(KeyMessage(MessageKind::Char, c));
  event.messages.push_back(KeyMessage(MessageKind::KeyUp, key));
}

// Fills `event` from the words of one line; false when the line is malformed.
bool ParseEvent(const std::vector<std::string>& w, ScriptedEvent& event) {
  // The list must not be empty; ParseScriptedInput skips lines without words before calling.
  const std::string& verb = w[0];
  const size_t n = w.size();
  auto click = [&](MouseButton button) {
    event.messages.push_back(ButtonMessage(MessageKind::ButtonDown, button));
    event.messages.push_back(ButtonMessage(MessageKind::ButtonUp, button));
  };
  if (verb == "click" && (n == 1 || n == 3)) {
    if (n == 3) {
      const auto x = ParseInt(w[1]), y = ParseInt(w[2]);
      if (!x || !y) return false;
      // The move comes before the press, so the pointer is already at the target when the button
      // goes down.
      event.messages.push_back(Message{.kind = MessageKind::MouseMove, .x = *x, .y = *y});
    }
    click(MouseButton::Left);
  } else if ((verb == "rclick" || verb == "mclick") && n == 1) {
    click(verb == "rclick" ? MouseButton::Right : MouseButton::Middle);
  } else if (verb == "move" && n == 3) {
    const auto x = ParseInt(w[1]), y = ParseInt(w[2]);
    if (!x || !y) return false;
    event.messages.push_back(Message{.kind = MessageKind::MouseMove, .x = *x, .y = *y});
  } else if ((verb == "ldown" || verb == "lup" || verb == "rdown" || verb == "rup") && n == 1) {
    // Only the four verbs tested above get here, so the first letter is enough to tell left from
    // right.
    const MouseButton button = verb[0] == 'l' ? MouseButton::Left : MouseButton::Right;
    event.messages.push_back(
        ButtonMessage(verb.ends_with("down") ? MessageKind::ButtonDown : MessageKind::ButtonUp, button));
  } else if (verb == "wheel" && n == 2) {
    const auto notches = ParseInt(w[1]);
    if (!notches) return false;
    event.messages.push_back(Message{.kind = MessageKind::Wheel, .wheelNotches = *notches});
  } else if ((verb == "key" || verb == "keydown" || verb == "keyup") && n == 2) {
    const int key = KeyCodeFromName(w[1]);
    if (key < 0) return false;
    if (verb == "key") AddKeyPress(event, key);
    else event.messages.push_back(KeyMessage(verb == "keydown" ? MessageKind::KeyDown : MessageKind::KeyUp, key));
  } else if (verb == "wait" && n == 2) {
    const auto ms = ParseInt(w[1]);
    // A negative wait is refused because the cast below would turn -1 into 4294967295 ms.
    if (!ms || *ms < 0) return false;
    event.kind = ScriptedEvent::Kind::Wait;
    event.waitMs = static_cast<uint32_t>(*ms);
  } else if (verb == "screenshot" && n == 2) {
    event.kind = ScriptedEvent::Kind::Screenshot;
    event.file = w[1];
  } else if (verb == "quit" && n == 1) {
    // Unlike `close`, which sends the same Close message but stays a plain Messages event, this
    // sets its own kind.
    event.kind = ScriptedEvent::Kind::Quit;
    event.messages.push_back(Message{.kind = MessageKind::Close});
  } else if (verb == "close" && n == 1) {
    event.messages.push_back(Message{.kind = MessageKind::Close});
  } else if (verb == "answer" && n == 2 && (w[1] == "yes" || w[1] == "ok" || w[1] == "no" || w[1] == "cancel")) {
    event.kind = ScriptedEvent::Kind::Answer;
    event.positiveAnswer = w[1] == "yes" || w[1] == "ok";
  } else {
    // A known verb with the wrong number of words also ends here, for example "click 10".
    return false;
  }
  return true;
}

// The text after "type " (the rest of the line, blanks kept) as character messages.
bool ParseTypedText(std::string_view line, ScriptedEvent& event) {
  const size_t start = line.find_first_not_of(" \t");
  std::string_view text = line.substr(start + kTypeVerb.size());
  // Only one separator is dropped, so further blanks after the verb are typed as part of the text.
  if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (text.empty()) return false;
  const std::string sjis = Utf8ToSjis(text);
  for (size_t i = 0; i < sjis.size(); ++i) {
    int code = static_cast<unsigned char>(sjis[i]);
    // A lead byte takes the next byte with it: 0x82 followed by 0xA0 becomes 0x82A0. A lead byte
    // at the very end has no partner and is sent alone.
    if (IsSjisLead(static_cast<unsigned char>(code)) && i + 1 < sjis.size()) {
      code = code * 256 + static_cast<unsigned char>(sjis[++i]);
    }
    event.messages.push_back(Message{.kind = MessageKind::Char, .key = code});
  }
  return true;
}

}  // namespace

int KeyCodeFromName(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.name == name) return key.code;
  }
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return kKeyA + (name[0] - 'A');
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return kKeyDigit0 + (name[0] - '0');
  // A lone "F" has already been returned as a letter. "F5" gives kKeyF1 + 4, and numbers outside 1
  // to 12 fall through to -1.
  if (name.size() >= 2 && name[0] == 'F') {
    const auto number = ParseInt(std::string(name.substr(1)));
    if (number && *number >= 1 && *number <= 12) return kKeyF1 + *number - 1;
  }
  return -1;
}

std::vector<ScriptedEvent> ParseScriptedInput(std::string_view text, std::optional<ScriptedInputError>& error) {
  std::vector<ScriptedEvent> events;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Blank and comment lines are counted too, so the number matches the line in the input file.
    ++lineNumber;
    const std::vector<std::string> words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    ScriptedEvent event;
    event.line = lineNumber;
    const bool parsed = words[0] == kTypeVerb ? ParseTypedText(line, event) : ParseEvent(words, event);
    if (!parsed) {
      // `error` is written only on failure and never cleared, so the caller should pass it in
      // empty.
      error = ScriptedInputError{lineNumber, std::string(line)};
      return {};
    }
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace velmora::platform
