#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// dim, numalias, stralias, intlimit.
std::span<const CommandRow> ValueCommands();

}  // namespace velmora
