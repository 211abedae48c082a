#pragma once

#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// The Lua function registered for a hook name (":tag", ":text" …), or null
// when none is registered or Lua is not running.
const ByteString* FindLuaHook(const EngineState& state, std::string_view hook);
// Calls the hook's function with one string; a false result is fatal with
// the given message.
void CallLuaHook(EngineState& state, const ByteString& function, std::string_view text,
                 std::string_view failureMessageUtf8);

}  // namespace velmora
