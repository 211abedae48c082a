#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The music commands: the music player, `loopbgm`, MIDI and the waveform player.
std::span<const CommandRow> MusicCommands();

}  // namespace velmora
