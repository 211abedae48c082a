#include "startup/command_registry.h"

#include "interp/control_commands.h"
#include "interp/define_commands.h"
#include "interp/variable_commands.h"
#include "startup/startup_commands.h"
#include "values/value_commands.h"

namespace velmora {

CommandMap BuildBuiltInCommands() {
  return BuildCommandMap({
      StartupCommands(),
      ValueCommands(),
      ControlCommands(),
      VariableCommands(),
      DefineCommands(),
  });
}

}  // namespace velmora
