// Built-in commands: each folder lists its own in a table of rows, and the
// dispatcher finds them through one hash map built from all the tables.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>

namespace velmora {

struct EngineState;

using CommandHandler = void (*)(EngineState& state);

struct CommandRow {
  std::string_view name;
  CommandHandler handler;
};

struct CommandEntry {
  CommandHandler handler = nullptr;
  bool defineOnly = false;  // found only while the define block runs
};

using CommandMap = std::unordered_map<std::string_view, CommandEntry>;

CommandMap BuildCommandMap(std::initializer_list<std::span<const CommandRow>> tables);

// True for a command that exists only in the define block.
bool IsDefineOnlyCommand(std::string_view name);

}  // namespace velmora
