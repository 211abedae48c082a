#include "values/value_commands.h"

#include "startup/engine_state.h"

namespace velmora {
std::span<const CommandRow> ValueCommands() { return {}; }

}  // namespace velmora
