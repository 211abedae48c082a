#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// setlayer: the define-block registration of layer plug-ins.
std::span<const CommandRow> PluginDefineCommands();

}  // namespace velmora
