#include "audio/voice_shortcut.h"
#include "interp/run_script.h"
#include "script/label_table.h"
#include "startup/debug_window.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/reset_game.h"

namespace velmora {
namespace {

// The paths of script-defined commands and unknown words stay out of line,
// so the common dispatch of a built-in command saves and restores little.
[[gnu::noinline]] bool RunLuaCommand(EngineState& state, std::string_view word) {
  if (!state.lua.Loaded()) return false;
  const ByteString* function = state.luaHooks.Find(word);
  if (function == nullptr) return false;
  lua::LuaHandle* handle = state.lua.GetL();
  const int top = state.lua.GetTop(handle);
  const bool ok = state.lua.Call(function->c_str(), 0);
  state.lua.SetTop(handle, top);
  // The bridge's own message is the report; the run ends with -1.
  if (!ok) throw FatalError{Sjis("エラー"), state.lua.LastError(), -1, false};
  return true;
}

[[gnu::noinline]] bool RunUserCommand(EngineState& state, std::string_view word) {
  if (!state.interp.userCommands.contains(word)) return false;
  if (!state.interp.callStack.Push(state.script.scriptPos)) {
    Fail("スタックエラー", "defsub文のせいでスタックが溢れました。");
  }
  JumpToLabel(state, word);
  return true;
}

bool RunBuiltInCommand(EngineState& state, std::string_view word, bool defineMode) {
  const CommandEntry* found = state.interp.commands.Find(word);
  if (found == nullptr || (found->defineOnly && !defineMode)) return false;
  state.interp.defineMode = defineMode;
  found->handler(state);
  return true;
}

[[gnu::noinline]] void RunUnknownWord(EngineState& state, std::string_view word) {
  if (const auto shortcut = ClassifyVoiceShortcut(word)) {
    PlayVoiceShortcut(state, *shortcut);
    return;
  }
  ReportUnknownCommand(word);
}

}  // namespace

void ReportUnknownCommand(std::string_view word) { Fail("構文エラー", "不正な命令\"%s\"です。", ByteString(word)); }

void DispatchCommand(EngineState& state, std::string_view word, bool defineMode) {
  if (Tracing(state.debugWindow)) [[unlikely]] {
    TraceCommand(state, word);
  }
  if (state.startup.systemResetRequested) {
    ResetGame(state);
    return;
  }
  // A leading `_` always reaches the built-in command.
  if (word.starts_with('_')) {
    word.remove_prefix(1);
  } else if ((!state.luaHooks.names.empty() && RunLuaCommand(state, word)) ||
             (!state.interp.userCommands.empty() && RunUserCommand(state, word))) {
    // Empty tables hold no command: the word is not hashed for them.
    return;
  }
  if (!RunBuiltInCommand(state, word, defineMode)) RunUnknownWord(state, word);
}

}  // namespace velmora
