#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Text speed and reading modes, waits for a click, and where the text
// cursor stands.
std::span<const CommandRow> TextCommands();

}  // namespace velmora
