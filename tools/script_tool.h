#pragma once

#include "tool_command.h"

namespace velmora::tool {

// script scramble|unscramble --kind dat|zat IN OUT
int RunScriptTool(const ToolArgs& args);

}  // namespace velmora::tool
