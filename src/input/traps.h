// The click trap and the timer trap: the script jumps to a label when the
// player clicks or a time has passed, tested between statements.
#pragma once

#include <span>

#include "interp/command_table.h"
#include "startup/engine_state.h"

namespace velmora {

std::span<const CommandRow> TrapCommands();

void RunTrapChecks(EngineState& state);

// Run by the main loop before each statement; may jump. Costs two tests
// while no trap is set.
inline void CheckTraps(EngineState& state) {
  if (state.input.timerTrap.set || !state.input.clickTrap.label.empty()) RunTrapChecks(state);
}

}  // namespace velmora
