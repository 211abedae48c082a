#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The sound-channel commands: `dwave` and its family.
std::span<const CommandRow> SoundCommands();

}  // namespace velmora
