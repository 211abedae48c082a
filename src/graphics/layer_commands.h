#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The background and the standing pictures: `bg`, `ld`, `cl`, `tal`,
// `humanorder`, `humanpos`, `underline`.
std::span<const CommandRow> LayerCommands();

}  // namespace velmora
