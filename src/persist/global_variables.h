// "gloval.sav": for every variable from the global border to the last, its
// number and its string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct EngineState;
struct VariableState;

constexpr std::string_view kGlobalVariableFile = "gloval.sav";

// Nothing when the variables do not fit the writer buffer.
std::optional<std::string> ComposeGlobalVariables(const VariableState& vars);
// Variables the file does not reach get 0 and the empty string.
void ParseGlobalVariables(std::string_view bytes, VariableState& vars);

}  // namespace velmora
