#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The commands of saving, the global files and the logs (all define-only
// but `kidokumode`).
std::span<const CommandRow> PersistDefineCommands();

}  // namespace velmora
