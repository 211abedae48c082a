// The Lua bridge: the small function interface through which the engine runs
// Lua code (the Lua 5.1 language) and through which Lua calls engine
// functions. Only this folder sees the Lua headers; the engine holds states
// and stack indices as opaque values.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velmora::lua {

// Opaque to the engine: a Lua state.
struct LuaHandle;

// An engine function callable from Lua: reads its arguments from the stack,
// pushes its results and returns how many it pushed.
using EngineFunction = int (*)(LuaHandle* state);

class LuaBridge {
 public:
  LuaBridge();
  ~LuaBridge();
  LuaBridge(const LuaBridge&) = delete;
  LuaBridge& operator=(const LuaBridge&) = delete;

  void Initialize();
  void Finalize();
  bool Loaded() const;

  LuaHandle* GetL() const;
  void Register(const char* name, EngineFunction function);
  // Runs Lua source text; false when it fails to compile or raises an error
  // (the bridge reports the error itself).
  bool DoString(std::string_view source);
  // Calls a global function without arguments.
  bool Call(const char* globalName, int results);
  void GetGlobal(LuaHandle* state, const char* name);
  // Calls the function pushed below the `arguments` values on top.
  bool ParamCall(int arguments, int results);
  // Raises a Lua error with this message; does not return.
  [[noreturn]] void Error(LuaHandle* state, const std::string& message);

  int GetTop(LuaHandle* state);
  void SetTop(LuaHandle* state, int count);
  bool IsNumber(LuaHandle* state, int index);
  bool IsString(LuaHandle* state, int index);
  bool IsTable(LuaHandle* state, int index);
  bool IsBoolean(LuaHandle* state, int index);
  bool IsNil(LuaHandle* state, int index);
  double ToNumber(LuaHandle* state, int index);
  int ToInteger(LuaHandle* state, int index);
  std::string ToString(LuaHandle* state, int index);
  bool ToBoolean(LuaHandle* state, int index);
  void PushNumber(LuaHandle* state, double value);
  void PushInteger(LuaHandle* state, int value);
  void PushString(LuaHandle* state, std::string_view value);
  void PushBoolean(LuaHandle* state, bool value);
  void GetTable(LuaHandle* state, int index);
  // Pops the value a GetTable left on top.
  void Pop(LuaHandle* state);
  // The message of the last failed DoString, Call or ParamCall.
  const std::string& LastError() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::lua
