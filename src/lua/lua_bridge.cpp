#include "lua/lua_bridge.h"

#include <exception>
#include <lua.hpp>
#include <utility>

namespace velmora::lua {
namespace {

lua_State* ToLua(LuaHandle* state) { return reinterpret_cast<lua_State*>(state); }

std::string StackString(lua_State* state, int index) {
  size_t length = 0;
  const char* bytes = lua_tolstring(state, index, &length);
  return bytes ? std::string(bytes, length) : std::string();
}

}  // namespace

struct LuaBridge::Impl {
  lua_State* state = nullptr;
  std::string lastError;
  // The first C++ exception an engine function threw while Lua was running;
  // it is thrown again once control is back in the engine.
  std::exception_ptr pendingException;

  // Runs the function below `arguments` values in protected mode.
  bool ProtectedCall(int arguments, int results);
  static int CallEngineFunction(lua_State* state);
};

bool LuaBridge::Impl::ProtectedCall(int arguments, int results) {
  const int base = lua_gettop(state) - arguments - 1;
  const bool ok = lua_pcall(state, arguments, results, 0) == 0;
  if (!ok) {
    lastError = lua_isstring(state, -1) ? StackString(state, -1) : "error object is not a string";
    lua_pop(state, 1);
  }
  if (pendingException) {
    // A Lua pcall may have caught the converted error and carried on; the
    // engine's fatal error still ends the run, so it surfaces even then.
    lua_settop(state, base);
    std::rethrow_exception(std::exchange(pendingException, nullptr));
  }
  return ok;
}

// The C closure behind every registered name: upvalue 1 is the engine
// function, upvalue 2 the bridge.
int LuaBridge::Impl::CallEngineFunction(lua_State* state) {
  auto function = reinterpret_cast<EngineFunction>(lua_touserdata(state, lua_upvalueindex(1)));
  auto* impl = static_cast<Impl*>(lua_touserdata(state, lua_upvalueindex(2)));
  try {
    return function(reinterpret_cast<LuaHandle*>(state));
  } catch (...) {
    // Lua's own errors unwind through here as foreign exceptions, which
    // std::current_exception cannot hold; they go on to Lua's handler.
    std::exception_ptr exception = std::current_exception();
    if (!exception) throw;
    // A C++ exception would be turned into an anonymous Lua error by the
    // protected call; keep it and raise a Lua error to leave the Lua frames.
    if (!impl->pendingException) impl->pendingException = exception;
  }
  lua_pushliteral(state, "engine function raised a C++ exception");
  return lua_error(state);
}

LuaBridge::LuaBridge() : impl_(std::make_unique<Impl>()) {}

LuaBridge::~LuaBridge() { Finalize(); }

void LuaBridge::Initialize() {
  Finalize();
  impl_->state = luaL_newstate();
  if (impl_->state) luaL_openlibs(impl_->state);
}

void LuaBridge::Finalize() {
  if (impl_->state) lua_close(impl_->state);
  impl_->state = nullptr;
}

bool LuaBridge::Loaded() const { return impl_->state != nullptr; }

LuaHandle* LuaBridge::GetL() const { return reinterpret_cast<LuaHandle*>(impl_->state); }

void LuaBridge::Register(const char* name, EngineFunction function) {
  lua_pushlightuserdata(impl_->state, reinterpret_cast<void*>(function));
  lua_pushlightuserdata(impl_->state, impl_.get());
  lua_pushcclosure(impl_->state, &Impl::CallEngineFunction, 2);
  lua_setglobal(impl_->state, name);
}

bool LuaBridge::DoString(std::string_view source) {
  // The source doubles as the chunk name, so messages read [string "..."]:line.
  const std::string chunkName(source);
  if (luaL_loadbuffer(impl_->state, source.data(), source.size(), chunkName.c_str()) != 0) {
    impl_->lastError = StackString(impl_->state, -1);
    lua_pop(impl_->state, 1);
    return false;
  }
  return impl_->ProtectedCall(0, 0);
}

bool LuaBridge::Call(const char* globalName, int results) {
  // Calling a missing global fails inside the protected call with Lua's own
  // message, like any other call error.
  lua_getglobal(impl_->state, globalName);
  return impl_->ProtectedCall(0, results);
}

void LuaBridge::GetGlobal(LuaHandle* state, const char* name) { lua_getglobal(ToLua(state), name); }

bool LuaBridge::ParamCall(int arguments, int results) { return impl_->ProtectedCall(arguments, results); }

void LuaBridge::Error(LuaHandle* state, const std::string& message) {
  lua_pushlstring(ToLua(state), message.data(), message.size());
  lua_error(ToLua(state));
  std::abort();  // lua_error does not return; its declaration does not say so
}

int LuaBridge::GetTop(LuaHandle* state) { return lua_gettop(ToLua(state)); }
void LuaBridge::SetTop(LuaHandle* state, int count) { lua_settop(ToLua(state), count); }
bool LuaBridge::IsNumber(LuaHandle* state, int index) { return lua_isnumber(ToLua(state), index) != 0; }
bool LuaBridge::IsString(LuaHandle* state, int index) { return lua_isstring(ToLua(state), index) != 0; }
bool LuaBridge::IsTable(LuaHandle* state, int index) { return lua_istable(ToLua(state), index); }
bool LuaBridge::IsBoolean(LuaHandle* state, int index) { return lua_isboolean(ToLua(state), index); }
bool LuaBridge::IsNil(LuaHandle* state, int index) { return lua_isnil(ToLua(state), index); }
double LuaBridge::ToNumber(LuaHandle* state, int index) { return lua_tonumber(ToLua(state), index); }

int LuaBridge::ToInteger(LuaHandle* state, int index) {
  return static_cast<int>(lua_tointeger(ToLua(state), index));
}

std::string LuaBridge::ToString(LuaHandle* state, int index) { return StackString(ToLua(state), index); }
bool LuaBridge::ToBoolean(LuaHandle* state, int index) { return lua_toboolean(ToLua(state), index) != 0; }
void LuaBridge::PushNumber(LuaHandle* state, double value) { lua_pushnumber(ToLua(state), value); }
void LuaBridge::PushInteger(LuaHandle* state, int value) { lua_pushinteger(ToLua(state), value); }

void LuaBridge::PushString(LuaHandle* state, std::string_view value) {
  lua_pushlstring(ToLua(state), value.data(), value.size());
}

void LuaBridge::PushBoolean(LuaHandle* state, bool value) { lua_pushboolean(ToLua(state), value ? 1 : 0); }
void LuaBridge::GetTable(LuaHandle* state, int index) { lua_gettable(ToLua(state), index); }
void LuaBridge::Pop(LuaHandle* state) { lua_pop(ToLua(state), 1); }
const std::string& LuaBridge::LastError() const { return impl_->lastError; }

}  // namespace velmora::lua
