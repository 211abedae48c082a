#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// len, mid, cmp, number/text conversion and splitting.
std::span<const CommandRow> StringCommands();

}  // namespace velmora
