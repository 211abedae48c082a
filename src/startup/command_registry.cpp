/*
 * Joins the command tables of the engine's folders into the one map of built-in commands. Each
 * folder's function hands over its rows, and BuildCommandMap receives them all in a single braced
 * list. A row pairs a command word with the function that runs it, as in DebugCommands, where
 * "chkdbg" stands beside ChkDbg. No engine state is needed here, because the functions get it only
 * when they are called.
 */
#include "startup/command_registry.h"

#include "archive/archive_commands.h"
#include "audio/audio_define_commands.h"
#include "audio/music_commands.h"
#include "audio/sound_commands.h"
#include "audio/volume_commands.h"
#include "choice/button_commands.h"
#include "choice/choice_commands.h"
#include "choice/choice_define_commands.h"
#include "choice/sprite_button_commands.h"
#include "choice/text_link_commands.h"
#include "graphics/effect_commands.h"
#include "graphics/graphics_commands.h"
#include "graphics/graphics_define_commands.h"
#include "graphics/layer_commands.h"
#include "graphics/sprite_commands.h"
#include "input/input_commands.h"
#include "input/traps.h"
#include "input/wait_commands.h"
#include "interp/control_commands.h"
#include "interp/csv_commands.h"
#include "interp/define_commands.h"
#include "interp/file_commands.h"
#include "interp/parameter_commands.h"
#include "interp/string_commands.h"
#include "interp/system_commands.h"
#include "interp/variable_commands.h"
#include "lua/lua_define_commands.h"
#include "persist/persist_define_commands.h"
#include "plugin/plugin_define_commands.h"
#include "startup/debug_commands.h"
#include "startup/startup_commands.h"
#include "text/text_commands.h"
#include "text/text_define_commands.h"
#include "text/text_window_commands.h"
#include "values/value_commands.h"
#include "window/menu_define_commands.h"
#include "window/window_commands.h"

namespace velmora {

// A new table needs its header above and its entry in this list. With the header alone the code
// still compiles, but the table's commands do not reach the map. Headers and tables do not pair up
// one to one: ProgramCommands, MessageBoxCommands and PictureCommands have no header named after
// them.
CommandMap BuildBuiltInCommands() {
  return BuildCommandMap({
      StartupCommands(),        ArchiveCommands(),      ValueCommands(),         ControlCommands(),
      VariableCommands(),       StringCommands(),       CsvCommands(),           FileCommands(),
      SystemCommands(),         ProgramCommands(),      MessageBoxCommands(),    ParameterCommands(),
      DefineCommands(),         PictureCommands(),      DebugCommands(),         InputCommands(),
      WaitCommands(),           TrapCommands(),         WindowCommands(),        TextDefineCommands(),
      TextWindowCommands(),     TextCommands(),         ChoiceDefineCommands(),  MenuDefineCommands(),
      GraphicsDefineCommands(), PluginDefineCommands(), AudioDefineCommands(),   SoundCommands(),
      VolumeCommands(),         MusicCommands(),        PersistDefineCommands(), LuaDefineCommands(),
      SpriteCommands(),         LayerCommands(),        EffectCommands(),        ButtonCommands(),
      ChoiceCommands(),         SpriteButtonCommands(),   TextLinkCommands(),
  });
}

}  // namespace velmora
