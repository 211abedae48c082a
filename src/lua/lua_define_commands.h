#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// luasub and luacall: script commands and callbacks served by Lua functions.
std::span<const CommandRow> LuaDefineCommands();

}  // namespace velmora
