#pragma once

#include "interp/command_table.h"

namespace velmora {

// The built-in commands of every folder, in one map.
CommandMap BuildBuiltInCommands();

}  // namespace velmora
