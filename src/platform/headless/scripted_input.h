// The scripted input of headless and test runs: one event a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"

namespace velmora::platform {

struct ScriptedEvent {
  // Quit: the window is closed and the confirmation answered yes. Answer:
  // the answer to the next message box, taken by the box itself.
  enum class Kind { Messages, Wait, Screenshot, Quit, Answer };
  Kind kind = Kind::Messages;
  std::vector<Message> messages;  // Messages, Quit: delivered together
  uint32_t waitMs = 0;            // Wait
  std::string file;               // Screenshot: host path
  bool positiveAnswer = true;     // Answer: yes or OK
  int line = 0;                   // line in the input file, for messages
};

struct ScriptedInputError {
  int line = 0;
  std::string text;
};

// `type TEXT`: one Char message per character, its Shift-JIS code (a
// two-byte character as lead byte × 256 + trail byte), as an input method
// hands over committed text.
//
// Parses the whole input text; the first bad line is reported.
std::vector<ScriptedEvent> ParseScriptedInput(std::string_view text, std::optional<ScriptedInputError>& error);

// The key code of a key name of the input file (RETURN, A, F5 …), or -1.
int KeyCodeFromName(std::string_view name);

}  // namespace velmora::platform
