#include "window/window_commands.h"

#include "interp/command_targets.h"

namespace velmora {
namespace {

void MouseMode(EngineState& state) {
  state.window.cursorHidden = ReadNumber(state) == 0;
  state.platform->SetCursorVisible(!state.window.cursorHidden);
}

constexpr CommandRow kCommands[] = {
    {"mousemode", MouseMode},
};

}  // namespace

std::span<const CommandRow> WindowCommands() { return kCommands; }

}  // namespace velmora
