#pragma once

#include <unordered_set>

#include "interp/call_stack.h"
#include "interp/command_table.h"
#include "startup/byte_string.h"

namespace velmora {

struct InterpState {
  CommandMap commands;
  // Declared with defsub. Names are matched exactly, so a set finds what a
  // search of the list in declaration order would.
  std::unordered_set<ByteString, ByteStringHash, std::equal_to<>> userCommands;
  CallStack callStack;
  bool defineMode = false;  // the mode of the command being dispatched
};

}  // namespace velmora
