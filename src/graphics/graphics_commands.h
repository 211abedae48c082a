#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands of picture loading: `spi` and `jpegmode`.
std::span<const CommandRow> PictureCommands();

}  // namespace velmora
