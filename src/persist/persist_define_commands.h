#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands of saving, the global files and the logs.
std::span<const CommandRow> PersistDefineCommands();

}  // namespace velmora
