// The scripted input of headless and test runs: one event a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"

namespace velmora::platform {

struct ScriptedEvent {
  enum class Kind { Messages, Wait, Screenshot, Quit };
  Kind kind = Kind::Messages;
  std::vector<Message> messages;  // Messages: delivered together
  uint32_t waitMs = 0;            // Wait
  std::string file;               // Screenshot: host path
  int line = 0;                   // line in the input file, for messages
};

struct ScriptedInputError {
  int line = 0;
  std::string text;
};

// Parses the whole input text; the first bad line is reported.
std::vector<ScriptedEvent> ParseScriptedInput(std::string_view text, std::optional<ScriptedInputError>& error);

// The key code of a key name of the input file (RETURN, A, F5 …), or -1.
int KeyCodeFromName(std::string_view name);

}  // namespace velmora::platform
