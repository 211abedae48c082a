#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The built-in choices: `select`, `selgosub` and `selnum`.
std::span<const CommandRow> ChoiceCommands();

}  // namespace velmora
