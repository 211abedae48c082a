// The debug window: the trace of commands and variable accesses, the
// step-execution switch and the variable viewer. The platform draws it over
// the game picture; the engine fills it while it is open.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/debug_panel.h"
#include "platform/transcript.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

struct DebugWindowState {
  platform::DebugPanel panel;
  ByteString log;          // Shift-JIS; the panel shows it converted
  bool logToFile = false;  // `debuglog`: every trace entry also goes to "debuglog.txt"
  platform::Transcript* traceFile = nullptr;  // --trace: the trace without a window
};

// Commands and variable accesses are traced while the window is open or a
// trace file is written.
inline bool Tracing(const DebugWindowState& debug) { return debug.panel.open || debug.traceFile != nullptr; }

void OpenDebugWindow(EngineState& state);
void OpenVariableViewer(EngineState& state);
// Stores a value the variable viewer asked for, if any.
void ApplyVariableViewer(EngineState& state);

// Called for every command while the debug window is open.
void TraceCommand(EngineState& state, std::string_view word);
// Called by the value readers for each access while the debug window is open.
void TraceAccess(EngineState& state, const ByteString& text);

}  // namespace velmora
