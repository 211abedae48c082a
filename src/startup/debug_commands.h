#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// createdebugwindow and chkdbg, the define-block commands of debugging.
std::span<const CommandRow> DebugCommands();

}  // namespace velmora
