// The one record of engine state for the process. Each subsystem defines its
// own part in its own header; this aggregates them.
#pragma once

#include "graphics/graphics_state.h"
#include "interp/interp_state.h"
#include "lua/lua_bridge.h"
#include "lua/lua_hooks.h"
#include "platform/platform.h"
#include "platform/transcript.h"
#include "script/label_table.h"
#include "script/log_set.h"
#include "script/script_state.h"
#include "startup/startup_state.h"
#include "text/text_state.h"
#include "values/variables.h"

namespace velmora {

struct EngineState {
  platform::Platform* platform = nullptr;
  platform::Transcript* transcript = nullptr;

  Application app;
  StartupState startup;
  ScriptState script;
  LabelTable labels;
  LogSet labelLog;
  LogSet fileLog;
  VariableState vars;
  InterpState interp;
  TextState text;
  GraphicsState graphics;
  lua::LuaBridge lua;
  LuaHooks luaHooks;
};

}  // namespace velmora
