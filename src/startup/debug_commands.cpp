#include "startup/debug_commands.h"

#include "interp/command_targets.h"
#include "platform/files.h"
#include "startup/debug_window.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

// The marker file that tells chkdbg the author's machine runs the game.
constexpr char kDebugMarkerFile[] = "70258804";

void CreateDebugWindow(EngineState& state) { OpenDebugWindow(state); }

void DebugLog(EngineState& state) { state.debugWindow.logToFile = ReadNumber(state) != 0; }

// Shows where sprite 1's cell animation stands, and ends the run.
void TestFunc(EngineState& state) {
  const ImageSlot& slot = state.graphics.layers.sprites[1].slot;
  const ByteString text = Format("%d %d", static_cast<int>(slot.animationStart), slot.currentCell);
  ReportError(text, text);
}

void ChkDbg(EngineState& state) {
  const int n = ReadNumericTarget(state, "chkdbgの第一引数は数字変数です。");
  NumericVariable(state, n) = platform::FileExists(kDebugMarkerFile) ? 1 : 0;
}

constexpr CommandRow kCommands[] = {
    {"createdebugwindow", CreateDebugWindow},
    {"chkdbg", ChkDbg},
    {"debuglog", DebugLog},
    {"testfunc", TestFunc},
};

}  // namespace

std::span<const CommandRow> DebugCommands() { return kCommands; }

}  // namespace velmora
