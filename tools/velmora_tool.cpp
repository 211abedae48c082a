// velmora-tool: command-line tools for game authors, one subcommand a row.
#include <cstdio>

#include "arc_tool.h"
#include "script_tool.h"
#include "tool_command.h"

namespace velmora::tool {
namespace {

// Both the dispatch and the help text walk this table, so a new subcommand needs only a row here.
constexpr ToolCommand kCommands[] = {
    {"script", RunScriptTool, "scramble|unscramble --kind dat|zat IN OUT"},
    {"arc", RunArcTool, "list|extract|create ... (velmora-tool arc shows the forms)"},
};

void PrintUsage(std::FILE* to) {
  std::fputs("usage: velmora-tool COMMAND ARGS...\n", to);
  for (const ToolCommand& command : kCommands) {
    // The views carry a length and need not end in a zero byte, so the length is passed as the
    // precision.
    std::fprintf(to, "  velmora-tool %.*s %.*s\n", int(command.name.size()), command.name.data(),
                 int(command.usage.size()), command.usage.data());
  }
}

int Main(int argc, char** argv) {
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage(stdout);
    return kExitOk;
  }
  if (argc >= 2) {
    for (const ToolCommand& command : kCommands) {
      // Drops the program and command names: "velmora-tool arc list a.vla" passes {"list",
      // "a.vla"}.
      if (command.name == argv[1]) return command.run(ToolArgs(argv + 2, argv + argc));
    }
  }
  // Help that was asked for goes to standard output with success; a missing or unknown command
  // ends here as an error.
  PrintUsage(stderr);
  return kExitUsage;
}

}  // namespace
}  // namespace velmora::tool

int main(int argc, char** argv) { return velmora::tool::Main(argc, argv); }
