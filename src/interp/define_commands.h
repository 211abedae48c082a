#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// game and the configuration commands of the define block.
std::span<const CommandRow> DefineCommands();

}  // namespace velmora
