#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The sprite table's commands: loading, moving, showing and asking about
// sprites, and the display commands that show the composed screen.
std::span<const CommandRow> SpriteCommands();

}  // namespace velmora
