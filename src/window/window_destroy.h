// How the run ends: the close sequence asks first, the shutdown sequence
// releases media and devices and writes what must outlive the run.
#pragma once

namespace velmora {

struct EngineState;

// The window's close button or 終了: asks (or the ":close" Lua callback
// decides); on yes the run ends as a quit. Otherwise the game goes on.
void RunCloseSequence(EngineState& state);

// The shutdown sequence. The caller ends the run afterwards.
void DestroyMainWindow(EngineState& state);

}  // namespace velmora
