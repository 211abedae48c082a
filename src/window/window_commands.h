#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The mouse cursor's look, and the commands that press menu items.
std::span<const CommandRow> WindowCommands();

}  // namespace velmora
