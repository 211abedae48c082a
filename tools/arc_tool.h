#pragma once

#include "tool_command.h"

namespace velmora::tool {

// arc list [--format vla|vl2|unarc] [--prefix N] ARCHIVE
// arc extract [--format vla|vl2|unarc] [--prefix N] ARCHIVE OUTDIR
// arc create --format vla|vl2 [--compress none|lzss] [--prefix N] ARCHIVE FILES...
int RunArcTool(const ToolArgs& args);

}  // namespace velmora::tool
