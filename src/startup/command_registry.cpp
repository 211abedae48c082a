#include "startup/command_registry.h"

#include "interp/define_commands.h"
#include "startup/startup_commands.h"

namespace velmora {

CommandMap BuildBuiltInCommands() { return BuildCommandMap({StartupCommands(), DefineCommands()}); }

}  // namespace velmora
