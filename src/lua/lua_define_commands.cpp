/*
 * Serves the script commands luasub and luacall, which tie a command word or an engine callback to
 * the name of a Lua function. Both read one word through ReadRegisteredWord, check it and pass a
 * key and a function name to Register, which keeps the pair in state.luaHooks.names. Only names
 * are stored: nothing here checks that the Lua function exists.
 */
#include "lua/lua_define_commands.h"

#include <string_view>

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

// The callbacks luacall may register.
constexpr std::string_view kCallbackNames[] = {
    "text", "text0", "tag", "animation", "close", "end", "savepoint", "save", "load", "reset", "transition",
};

bool IsCallbackName(std::string_view name) {
  for (const std::string_view known : kCallbackNames) {
    if (known == name) return true;
  }
  return false;
}

ByteString ReadRegisteredWord(EngineState& state) {
  if (!state.lua.Loaded()) Fail("エラー", "vllua.dllがありません。");
  ByteString word;
  ReadWord(state.script, word);
  return word;
}

// A key can be taken once. A second registration fails with the key in its message, and the first
// entry stays.
void Register(EngineState& state, ByteString key, ByteString function, std::string_view duplicateUtf8) {
  auto& names = state.luaHooks.names;
  if (names.contains(key)) Fail("エラー", duplicateUtf8, key);
  names.emplace(std::move(key), std::move(function));
}

// The word becomes a command that calls VLCOM_word; the function reads the
// command's arguments itself.
void LuaSub(EngineState& state) {
  ByteString word = ReadRegisteredWord(state);
  if (word.empty()) Fail("構文エラー", "luasubの引数は命令名です。");
  if (word.starts_with('_')) Fail("エラー", "luasubサブルーチンの一文字目に_は使えません。");
  ByteString function = "VLCOM_" + word;
  Register(state, std::move(word), std::move(function), "luasubの二重登録です。%s");
}

void LuaCall(EngineState& state) {
  const ByteString name = ReadRegisteredWord(state);
  if (!IsCallbackName(name)) Fail("エラー", "定義されていないコールバック関数を登録しようとしました。");
  // The colon keeps callbacks apart from commands in the shared map: luacall text stores ":text"
  // with VLCALL_text, while luasub text stores "text" with VLCOM_text.
  Register(state, ":" + name, "VLCALL_" + name, "luacallの二重登録です。%s");
  if (name == "text" || name == "text0" || name == "tag") state.luaHooks.textHookRegistered = true;
  // Tag lines go to the tag callback instead of the pretext routine.
  if (name == "tag") state.text.tagMode = true;
}

constexpr CommandRow kCommands[] = {
    {"luasub", LuaSub},
    {"luacall", LuaCall},
};

}  // namespace

std::span<const CommandRow> LuaDefineCommands() { return kCommands; }

}  // namespace velmora
