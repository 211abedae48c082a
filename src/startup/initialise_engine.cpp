/*
 * Prepares the engine once, then repeats a cycle that loads the script, runs its define block and
 * plays the game. A cycle ends when defineResetRequested is found set after a script run; the
 * script is then freed and the next cycle loads it again. The settings of a define block are put
 * back to defaults at the start of each cycle, while the hooks, commands and log names set up at
 * the start stay. The end of the run and errors leave through all of this as exceptions.
 */
#include "startup/initialise_engine.h"

#include "interp/run_script.h"
#include "persist/global_files.h"
#include "platform/files.h"
#include "script/label_table.h"
#include "script/script_loader.h"
#include "startup/command_registry.h"
#include "startup/config_file.h"
#include "startup/engine_state.h"
#include "startup/reset_game.h"
#include "text/text_sprite.h"
#include "text/text_window_show.h"

namespace velmora {
namespace {

constexpr uint32_t kShowWindowPauseMs = 500;
constexpr uint32_t kResetPauseMs = 5;

void InitialiseOnce(EngineState& state) {
  state.interp.commands = BuildBuiltInCommands();
  // These hooks are in place before the first cycle, because the graphics code may need them as
  // soon as a script runs.
  state.graphics.drawTextWindow = ComposeTextWindow;
  state.graphics.eraseTextWindow = EraseTextWindowForPictures;
  state.graphics.loadTextSprite = LoadTextSpriteTag;
  state.lua.Initialize();
  ReadConfigFile(state);
  state.startup.debugMenuEnabled = platform::FileExists("trace.580");
  state.fileLog.fileName = "Velmflog.dat";
  state.labelLog.fileName = "Velmllog.dat";
  state.startup.defineResetRequested = false;
}

// The display is presented before the half-second pause, so the new window has its picture during
// it; the window timer starts after the pause.
void ShowMainWindow(EngineState& state) {
  state.platform->ShowMainWindow();
  state.platform->Present(state.graphics.display.View());
  state.platform->Sleep(kShowWindowPauseMs);
  state.platform->StartTimer(kWindowTimer, kWindowTimerPeriodMs);
}

// One initialisation cycle, in its order: defaults, the script, the
// variables, the labels, the define block, the window, then the game.
void RunInitialisationCycle(EngineState& state) {
  // Settings the define block makes are made again by the next one.
  state.text = TextState{};
  state.textSettings = TextSettings{};
  state.luaHooks = LuaHooks{};
  state.debugWindow.logToFile = false;
  state.menus.customMenu = false;
  state.menus.fontMenuSuppressed = false;
  state.interp.userCommands.clear();
  ResetDefinitions(state.vars);
  state.vars.random.Seed(state.platform->Now());
  // Read once: the save directory now, the other settings after the define
  // block.
  const std::optional<EnvironmentRecord> environment = ReadEnvironmentFile();
  TakeSaveDirectorySetting(state, environment);

  LoadScript(state);
  CreateScreenSurfaces(state.graphics);
  ClearLocalVariables(state.vars);
  LoadGlobalVariables(state);
  // Cleared before the define block runs: a definereset inside the block sets it again, the game
  // loop below is then skipped and the next cycle begins.
  state.startup.defineResetRequested = false;
  // Needs the script loaded above, and must come before ResetGame, which jumps to a label.
  ScanLabels(state);

  state.startup.definePhase = true;
  RunScript(state, true);

  LoadEnabledLogs(state);
  RestoreEnvironment(state, environment);
  ShowMainWindow(state);
  // Each pass is one game from label `start`. When RunScript returns without a definereset
  // request, the game is reset and played again.
  while (!state.startup.defineResetRequested) {
    ResetGame(state);
    state.platform->Sleep(kResetPauseMs);
    // Cleared after ResetGame, so the first reset still belongs to the define phase and the game's
    // script does not.
    state.startup.definePhase = false;
    RunScript(state, false);
  }
  FreeScript(state);
}

}  // namespace

void InitialiseEngine(EngineState& state) {
  InitialiseOnce(state);
  for (;;) RunInitialisationCycle(state);
}

}  // namespace velmora
