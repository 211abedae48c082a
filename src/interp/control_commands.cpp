#include "interp/control_commands.h"

#include "startup/engine_state.h"

namespace velmora {
std::span<const CommandRow> ControlCommands() { return {}; }

}  // namespace velmora
