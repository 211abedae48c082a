// The one record of engine state for the process. Each subsystem defines its
// own part in its own header; this aggregates them.
#pragma once

#include "archive/archive_state.h"
#include "audio/audio_settings.h"
#include "audio/audio_state.h"
#include "choice/choice_settings.h"
#include "choice/choice_state.h"
#include "graphics/effect_table.h"
#include "graphics/graphics_settings.h"
#include "graphics/graphics_state.h"
#include "input/input_state.h"
#include "interp/csv_file.h"
#include "interp/define_settings.h"
#include "interp/interp_state.h"
#include "lua/lua_bridge.h"
#include "lua/lua_hooks.h"
#include "persist/environment_settings.h"
#include "persist/persist_settings.h"
#include "persist/read_flags.h"
#include "platform/platform.h"
#include "platform/transcript.h"
#include "plugin/layer_table.h"
#include "script/label_table.h"
#include "script/log_set.h"
#include "script/script_state.h"
#include "startup/debug_window.h"
#include "startup/startup_state.h"
#include "text/text_settings.h"
#include "text/text_state.h"
#include "text/text_window.h"
#include "values/variables.h"
#include "window/menu_settings.h"
#include "window/window_state.h"

namespace velmora {

// Code takes this record by reference, so a flag set in one subsystem is seen at once by the
// others. Members are constructed in the order below and destroyed in the reverse order, which
// matters if one part comes to depend on another.
struct EngineState {
  // Must point to a platform before InitialiseEngine runs, which uses it for the clock, the window
  // and the pauses without a null test. This record does not free it.
  platform::Platform* platform = nullptr;
  // Optional: it may stay null, and the text code tests it before writing a character.
  platform::Transcript* transcript = nullptr;

  StartupState startup;
  ScriptState script;
  LabelTable labels;
  LogSet labelLog;
  LogSet fileLog;
  VariableState vars;
  WindowState window;
  InputState input;
  InterpState interp;
  DefineSettings defineSettings;
  // Replaced whole by a default value at the start of each initialisation cycle, as textSettings
  // is, so nothing kept here outlives a definereset.
  TextState text;
  TextWindow textWindow;
  GraphicsState graphics;
  ArchiveState archive;
  lua::LuaBridge lua;
  LuaHooks luaHooks;
  DebugWindowState debugWindow;
  TextSettings textSettings;
  ChoiceSettings choice;
  ChoiceState choices;
  MenuSettings menus;
  GraphicsSettings graphicsSettings;
  EffectTable effects;
  LayerTable layers;
  AudioSettings audio;
  AudioState sound;
  PersistSettings persist;
  ReadFlags readFlags;
  CsvFile csv;
  EnvironmentSettings environment;
};

}  // namespace velmora
