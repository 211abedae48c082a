// The files a game keeps across runs besides its saves: the global variables
// ("gloval.sav"), the read-flags ("kidoku.dat"), the environment ("envdata")
// and the file and label logs. They live in memory and reach the disk only
// through SaveGlobalData; each is written whole or not at all.
#pragma once

#include <cstdint>
#include <optional>

#include "persist/environment_file.h"

namespace velmora {

struct EngineState;

// Writes every file that is enabled. Run by the window's shutdown and by
// waits that have lasted long.
void SaveGlobalData(EngineState& state);

// A player who stays long at a wait may be about to quit the hard way: the
// waits write the global data once they have lasted over a second.
class LongWaitSave {
 public:
  explicit LongWaitSave(uint32_t startedAt) : startedAt_(startedAt) {}
  void Check(EngineState& state, uint32_t now);

 private:
  uint32_t startedAt_;
  bool saved_ = false;
};

// Reads "gloval.sav" into the variables from the global border up; without
// the file they are cleared.
void LoadGlobalVariables(EngineState& state);

// An initialisation cycle reads "envdata" once, before the define block
// (nothing when there is no file). The save directory is taken at once, so
// the global variables are looked for where the previous run kept them; the
// rest is restored after the define block: settings stored, menu commands
// posted and run.
std::optional<EnvironmentRecord> ReadEnvironmentFile();
void TakeSaveDirectorySetting(EngineState& state, const std::optional<EnvironmentRecord>& environment);
void RestoreEnvironment(EngineState& state, const std::optional<EnvironmentRecord>& environment);

// Fills each log whose logging is on from its file.
void LoadEnabledLogs(EngineState& state);

}  // namespace velmora
