#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// getparam and gettag: the arguments of a user command and the fields of a
// tag line, read at the position saved on the call stack.
std::span<const CommandRow> ParameterCommands();

}  // namespace velmora
