#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The commands that lay out the text window and choose its font, colours and
// modes, and those of glyph drawing (`mojitype`, `shadedistance`).
std::span<const CommandRow> TextWindowCommands();

}  // namespace velmora
