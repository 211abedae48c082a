#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands of graphics: layer order, transparency, the
// background's placement and the effect table.
std::span<const CommandRow> GraphicsDefineCommands();

}  // namespace velmora
