/*
 * Looks up the Lua function registered for a hook and calls it with one string.
 */
#include "interp/lua_hook_call.h"

#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

const ByteString* FindLuaHook(const EngineState& state, std::string_view hook) {
  if (!state.lua.Loaded()) return nullptr;
  return state.luaHooks.Find(hook);
}

void CallLuaHook(EngineState& state, const ByteString& function, std::string_view text,
                 std::string_view failureMessageUtf8) {
  lua::LuaHandle* handle = state.lua.GetL();
  // Lua needs the function on its stack below the argument, so it is pushed first.
  state.lua.GetGlobal(handle, function.c_str());
  state.lua.PushString(handle, text);
  if (!state.lua.ParamCall(1, 0)) Fail("エラー", failureMessageUtf8);
}

}  // namespace velmora
