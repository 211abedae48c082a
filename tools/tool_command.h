// The subcommands of velmora-tool: each gets the arguments after its name and
// returns the process exit code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::tool {

using ToolArgs = std::vector<std::string>;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a file could not be read or written
constexpr int kExitUsage = 2;

struct ToolCommand {
  std::string_view name;
  int (*run)(const ToolArgs& args);
  std::string_view usage;  // the arguments after the name, for the help text
};

}  // namespace velmora::tool
