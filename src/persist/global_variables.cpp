/*
 * Turns the variables from the global border up into bytes and back, a number and then a string
 * for each. The file holds neither indices nor a count, so both directions must start at the same
 * LocalVariableEnd; with another border the values would land in other variables.
 */
#include "persist/global_variables.h"

#include "persist/global_files.h"
#include "persist/persist_bytes.h"
#include "platform/files.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {

std::optional<std::string> ComposeGlobalVariables(const VariableState& vars) {
  PersistWriter out;
  for (int n = LocalVariableEnd(vars); n < kVariableCount; ++n) {
    // The first value that does not fit drops the whole result, so a caller never gets a partial
    // list.
    if (!out.AppendInt(vars.nums[static_cast<size_t>(n)]) || !out.AppendString(vars.strs[static_cast<size_t>(n)])) {
      return std::nullopt;
    }
  }
  return out.Bytes();
}

void ParseGlobalVariables(std::string_view bytes, VariableState& vars) {
  PersistReader in(bytes);
  for (int n = LocalVariableEnd(vars); n < kVariableCount; ++n) {
    vars.nums[static_cast<size_t>(n)] = in.ReadInt();
    vars.strs[static_cast<size_t>(n)] = in.ReadString(kMaxStringValue);
  }
}

void LoadGlobalVariables(EngineState& state) {
  const std::optional<std::string> bytes = platform::ReadWholeFile(InSaveDirectory(state.persist, kGlobalVariableFile));
  ParseGlobalVariables(bytes ? *bytes : std::string(), state.vars);
}

}  // namespace velmora
