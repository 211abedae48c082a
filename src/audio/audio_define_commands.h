#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The define-block commands of audio: default volumes, system sounds, sound
// plug-ins and device settings.
std::span<const CommandRow> AudioDefineCommands();

}  // namespace velmora
