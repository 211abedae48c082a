#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The mouse cursor's look.
std::span<const CommandRow> WindowCommands();

}  // namespace velmora
