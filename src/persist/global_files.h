// The files a game keeps across runs besides its saves: the global variables
// ("gloval.sav"), the read-flags ("kidoku.dat"), the environment ("envdata")
// and the file and label logs. They live in memory and reach the disk only
// through SaveGlobalData; each is written whole or not at all.
#pragma once

#include <cstdint>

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

// The save directory from "envdata", before the define block, so the global
// variables are looked for where the previous run kept them.
void ReadSaveDirectorySetting(EngineState& state);
// The whole environment, applied: settings stored, menu commands posted and
// run.
void RestoreEnvironment(EngineState& state);

// Fills each log whose logging is on from its file.
void LoadEnabledLogs(EngineState& state);

}  // namespace velmora
