#include "interp/define_commands.h"

#include "startup/engine_state.h"

namespace velmora {
namespace {

// Ends the define block: RunScript returns right after this command.
void Game(EngineState& state) { state.startup.gameStarted = true; }

constexpr CommandRow kCommands[] = {
    {"game", Game},
};

}  // namespace

std::span<const CommandRow> DefineCommands() { return kCommands; }

}  // namespace velmora
