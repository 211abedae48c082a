/*
 * Pairs three command words with their handlers: one resets the game at once, one only raises a
 * flag, and one leaves by an exception.
 */
#include "startup/startup_commands.h"

#include "startup/engine_state.h"
#include "startup/process_end.h"
#include "startup/reset_game.h"
#include "window/window_destroy.h"

namespace velmora {
namespace {

void Reset(EngineState& state) { ResetGame(state); }

// Takes effect when RunScript returns and the game loop of the initialisation cycle tests the
// flag.
void DefineReset(EngineState& state) { state.startup.defineResetRequested = true; }

void End(EngineState& state) {
  // Done before the throw, since nothing after it runs here.
  DestroyMainWindow(state);
  throw ProcessEnd{ProcessEnd::Kind::End};
}

constexpr CommandRow kCommands[] = {
    {"reset", Reset},
    {"definereset", DefineReset},
    {"end", End},
};

}  // namespace

std::span<const CommandRow> StartupCommands() { return kCommands; }

}  // namespace velmora
