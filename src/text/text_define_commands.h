#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands of the text subsystem: how display text is
// gathered and typed, the default font, line breaking and the lookback.
std::span<const CommandRow> TextDefineCommands();

}  // namespace velmora
