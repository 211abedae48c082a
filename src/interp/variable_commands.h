#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// mov, arithmetic, random numbers and the string commands.
std::span<const CommandRow> VariableCommands();

}  // namespace velmora
