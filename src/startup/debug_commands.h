#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The debugging commands: the debug window, its log file and chkdbg.
std::span<const CommandRow> DebugCommands();

}  // namespace velmora
