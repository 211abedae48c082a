#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// `vla`, `vl2`, `vl3`, `vladir`, `addvladir`, `arc`.
std::span<const CommandRow> ArchiveCommands();

}  // namespace velmora
