#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Jumps, subroutines, loops and conditional lines.
std::span<const CommandRow> ControlCommands();

}  // namespace velmora
