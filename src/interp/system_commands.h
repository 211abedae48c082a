#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// What a script asks of the system: date, time, getini, getreg, getversion.
std::span<const CommandRow> SystemCommands();
// Other programs and documents: shell, winexec.
std::span<const CommandRow> ProgramCommands();
// The system's message boxes and the window caption: mesbox, yesnobox,
// okcancelbox, caption.
std::span<const CommandRow> MessageBoxCommands();

}  // namespace velmora
