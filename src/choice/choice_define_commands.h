#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands of buttons, choices and the right-click menu.
std::span<const CommandRow> ChoiceDefineCommands();

}  // namespace velmora
