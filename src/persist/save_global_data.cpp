/*
 * Writes the files kept across runs in one pass, and triggers that pass once when more than a
 * second has gone by since a start time. The environment is written at every pass; the read-flags
 * need a bitmap, the global variables and the logs their switches.
 */
#include "persist/environment_file.h"
#include "persist/global_files.h"
#include "persist/global_variables.h"
#include "persist/log_files.h"
#include "platform/files.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

// A file that cannot be written keeps its previous contents; the others are
// still written.
void SaveGlobalData(EngineState& state) {
  SaveReadFlags(state);
  if (state.persist.globalSaving) {
    const std::optional<std::string> globals = ComposeGlobalVariables(state.vars);
    if (!globals) Fail("エラー", "セーブデータが大きすぎます");
    platform::WriteFileAtomically(InSaveDirectory(state.persist, kGlobalVariableFile), *globals);
  }
  platform::WriteFileAtomically(kEnvironmentFile, ComposeEnvironment(state));
  if (state.persist.fileLogging) SaveLog(state.fileLog);
  if (state.persist.labelLogging) SaveLog(state.labelLog);
}

void LongWaitSave::Check(EngineState& state, uint32_t now) {
  constexpr uint32_t kLongWaitMs = 1000;
  // The unsigned difference survives a wrap of the clock: from FFFFFF00 to 400 (hex) is 1280 ms,
  // which saves; exactly 1000 does not.
  if (saved_ || static_cast<int32_t>(now - startedAt_) <= static_cast<int32_t>(kLongWaitMs)) return;
  SaveGlobalData(state);
  saved_ = true;
}

}  // namespace velmora
