#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// reset, definereset, end.
std::span<const CommandRow> StartupCommands();

}  // namespace velmora
