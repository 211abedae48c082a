/*
 * Reloads the archive indexes and puts audio, text, input, local variables and the script position
 * back for a new game. It serves both the game loop of the initialisation cycle and the `reset`
 * command.
 */
#include "startup/reset_game.h"

#include "archive/vl2_directory.h"
#include "archive/vla_index.h"
#include "audio/audio_service.h"
#include "interp/csv_file.h"
#include "script/label_table.h"
#include "startup/engine_state.h"
#include "text/click_cursor.h"
#include "text/text_page.h"

namespace velmora {

void ResetGame(EngineState& state) {
  BuildVlaIndex(state);
  LoadVl2Directories(state);
  // Withdrawn before the script goes on: while it is set, LineTyper gives up its line after a
  // wait.
  state.startup.systemResetRequested = false;
  ResetAudio(state);
  state.text.pretextDone = false;
  ResetTextWindow(state);
  ResetClickCursors(state);
  state.text.skipMode = false;
  state.text.autoMode = false;
  // Trap states and mode flags survive; only what would fire is forgotten.
  state.input.clickTrap.label.clear();
  state.input.timerTrap.label.clear();
  state.input.clickResultPending = false;
  state.graphics.layers.ShowAllRanges();
  ClearLocalVariables(state.vars);
  CloseCsvFile(state);
  JumpToLabel(state, "start");
  // Forgets the return addresses of the old game, which would otherwise lead back into it.
  state.interp.callStack.depth = 0;
}

}  // namespace velmora
