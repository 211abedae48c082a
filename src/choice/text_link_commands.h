#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// Text links as buttons: their numbering, colours, hover commands and the
// wait over text.
std::span<const CommandRow> TextLinkCommands();

}  // namespace velmora
