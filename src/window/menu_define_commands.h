#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands that shape the menu bar, and englishdialog.
std::span<const CommandRow> MenuDefineCommands();

}  // namespace velmora
