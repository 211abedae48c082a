#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The second button family: `bsp`, its options and `bexec`.
std::span<const CommandRow> SpriteButtonCommands();

}  // namespace velmora
