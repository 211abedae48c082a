#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Timed waits and the script's stopwatch.
std::span<const CommandRow> WaitCommands();

}  // namespace velmora
