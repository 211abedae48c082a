#include "interp/variable_commands.h"

#include "startup/engine_state.h"

namespace velmora {
std::span<const CommandRow> VariableCommands() { return {}; }

}  // namespace velmora
