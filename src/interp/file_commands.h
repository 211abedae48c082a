#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Files and labels: readfile, fileexist, labelexist, filecreate, fileremove.
std::span<const CommandRow> FileCommands();

}  // namespace velmora
