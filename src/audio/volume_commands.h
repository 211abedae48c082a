#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The volume commands of the voice, the sound effects, single channels and
// the music, with their define-block forms.
std::span<const CommandRow> VolumeCommands();

}  // namespace velmora
