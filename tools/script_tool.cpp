/*
 * Scrambles or unscrambles one script file. The arguments are checked in full before any file is
 * touched; then the input is read whole, toggled in memory and written out. Applying the same kind
 * twice gives back the original bytes, so both actions run the same code.
 */
#include "script_tool.h"

#include <cstdio>
#include <optional>

#include "script/script_scramble.h"
#include "tool_files.h"

namespace velmora::tool {
namespace {

struct ScrambleRequest {
  ScrambleKind kind = ScrambleKind::Dat;
  std::string in;
  std::string out;
};

std::optional<ScrambleKind> ParseKind(const std::string& text) {
  if (text == "dat") return ScrambleKind::Dat;
  if (text == "zat") return ScrambleKind::Zat;
  return std::nullopt;
}

// --kind KIND IN OUT, the option anywhere among them.
std::optional<ScrambleRequest> ParseRequest(const ToolArgs& args) {
  ScrambleRequest request;
  // Kept apart from the request, whose kind has a default, so that a missing or repeated option
  // can be told from a given one.
  std::optional<ScrambleKind> kind;
  std::vector<std::string> files;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--kind") {
      // Refuses a second --kind and one with no value after it.
      if (kind || i + 1 == args.size()) return std::nullopt;
      kind = ParseKind(args[++i]);
      if (!kind) return std::nullopt;
    } else {
      files.push_back(args[i]);
    }
  }
  if (!kind || files.size() != 2) return std::nullopt;
  request.kind = *kind;
  request.in = files[0];
  request.out = files[1];
  return request;
}

}  // namespace

int RunScriptTool(const ToolArgs& args) {
  // Both directions are one XOR; the two names say which way the author means.
  const bool knownAction = !args.empty() && (args[0] == "scramble" || args[0] == "unscramble");
  const auto request = knownAction ? ParseRequest(args) : std::nullopt;
  if (!request) {
    std::fputs("usage: velmora-tool script scramble|unscramble --kind dat|zat IN OUT\n", stderr);
    return kExitUsage;
  }
  auto bytes = ReadHostFile(request->in);
  if (!bytes) {
    std::fprintf(stderr, "velmora-tool: cannot read %s\n", request->in.c_str());
    return kExitFailed;
  }
  ToggleScramble(*bytes, request->kind);
  // The input was read whole and closed before this, so IN and OUT may name the same file.
  if (!WriteHostFile(request->out, *bytes)) {
    std::fprintf(stderr, "velmora-tool: cannot write %s\n", request->out.c_str());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace velmora::tool
