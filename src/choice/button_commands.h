#pragma once

#include <span>

#include "choice/button_table.h"
#include "interp/command_table.h"

namespace velmora {

struct EngineState;

// Appends to the button table; a 513th button is fatal.
void AddButton(EngineState& state, Button button);

// Button definitions, wait options and the button waits.
std::span<const CommandRow> ButtonCommands();

}  // namespace velmora
