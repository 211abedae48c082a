#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Button definitions, wait options and the button waits.
std::span<const CommandRow> ButtonCommands();

}  // namespace velmora
