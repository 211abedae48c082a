/*
 * Ends the run in two stages that share the engine state. RunCloseSequence gets an answer from the
 * ":close" callback or, without one, from the player; a refusal returns to the game, while consent
 * calls DestroyMainWindow and throws ProcessEnd. DestroyMainWindow itself asks nothing and does
 * return.
 */
#include "window/window_destroy.h"

#include "audio/audio_service.h"
#include "interp/csv_file.h"
#include "interp/lua_hook_call.h"
#include "persist/global_files.h"
#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/process_end.h"

namespace velmora {
namespace {

// The ":close" callback's answer: true lets the window close.
bool CloseCallbackAgrees(EngineState& state, const ByteString& function) {
  lua::LuaHandle* handle = state.lua.GetL();
  const int top = state.lua.GetTop(handle);
  if (!state.lua.Call(function.c_str(), 1))
    Fail("エラー", "ウィンドウを閉じるときのコールバック関数でエラーが出ました。");
  // Only a real boolean true agrees. Returning 1 or a string keeps the window open, though Lua
  // counts both as true.
  const bool agrees = state.lua.IsBoolean(handle, -1) && state.lua.ToBoolean(handle, -1);
  // Drops the result, so repeated refusals do not let the Lua stack grow.
  state.lua.SetTop(handle, top);
  return agrees;
}

bool PlayerConfirmsQuit(EngineState& state) {
  return state.platform->ShowMessageBox(
             platform::SjisToUtf8(state.menus.quitCaption), platform::SjisToUtf8(state.menus.quitQuestion),
             platform::MessageBoxButtons::YesNo, platform::MessageBoxIcon::Question) == platform::MessageBoxResult::Yes;
}

}  // namespace

void RunCloseSequence(EngineState& state) {
  // The timer is off while the question is open. A refusal starts it again; after consent it stays
  // off through the shutdown.
  state.platform->StopTimer(kWindowTimer);
  const ByteString* callback = FindLuaHook(state, ":close");
  const bool closing = callback != nullptr ? CloseCallbackAgrees(state, *callback) : PlayerConfirmsQuit(state);
  if (!closing) {
    state.platform->StartTimer(kWindowTimer, kWindowTimerPeriodMs);
    return;
  }
  state.startup.quitRequested = true;
  state.text.autoMode = false;
  state.text.skipMode = false;
  state.text.autoclickMs = 0;
  DestroyMainWindow(state);
  throw ProcessEnd{ProcessEnd::Kind::Quit};
}

void DestroyMainWindow(EngineState& state) {
  // This callback needs the Lua state, so it has to run before Finalize.
  if (const ByteString* callback = FindLuaHook(state, ":end")) {
    if (!state.lua.Call(callback->c_str(), 0)) Fail("エラー", "終了時のコールバック関数がエラーを返しています。");
  }
  state.lua.Finalize();
  ShutDownAudio(state);
  CloseCsvFile(state);
  SaveGlobalData(state);
  // Only the display mode is given back here; LeaveFullScreen would also change the menu state and
  // post a pointer message.
  if (state.window.fullScreen) state.platform->SetFullScreen(false);
}

}  // namespace velmora
