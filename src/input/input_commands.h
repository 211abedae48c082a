#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Key, button and pointer queries, and the button wait's key reports.
std::span<const CommandRow> InputCommands();

}  // namespace velmora
