#include "interp/command_table.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// Commands that exist only while the define block runs, whichever folder
// defines them. Kept sorted for the binary search.
constexpr auto kDefineOnlyCommands = [] {
  auto names = std::to_array<std::string_view>({
      "noloaderror",   "rgosub",          "textgosub",      "autosaveoff",    "pretextgosub",
      "loadgosub",     "savenumber",      "resetmenu",      "insertmenu",     "mode_ext",
      "automode",      "mode_wave_demo",  "dim",            "usewheel",       "useescspc",
      "jpegmode",      "nodv",            "ctrlalt",        "errorsave",      "delbgmvol",
      "maxkaisoupage", "deletemenu",      "clickskippage",  "vla",            "englishdialog",
      "english",       "dllfont",         "zenkakko",       "addkinsoku",     "setkinsoku",
      "windowchip",    "createdebugwindow", "vl2",          "vl3",            "lookbacksp",
      "chkdbg",        "linepage",        "linepage2",      "pagetag",        "setlayer",
      "defsub",        "luasub",          "luacall",        "defvoicevol",    "defsevol",
      "defmp3vol",     "defbgmvol",       "savedir",        "vladir",         "windowback",
      "kidokuskip",    "dsound",          "noteraseman",    "mode_omevra",    "mode_tirel",
      "btnnowindowerase", "defaultspeed", "settextspeed",   "intlimit",       "lookbackbutton",
      "lookbackcolor", "savename",        "clickstr",       "filelog",        "labellog",
      "soundpressplgin", "versionstr",    "effectblank",    "bgalia",         "getbgname",
      "spi",           "arc",             "effect",         "transmode",      "stralias",
      "killmenu",      "numalias",        "defaultfont",    "createdummy",    "selectcolor",
      "menuselectcolor", "lookbackvoice", "clickvoice",     "selectvoice",    "menuselectvoice",
      "globalon",      "effectcut",       "humanz",         "game",           "rlookback",
      "roff",          "rmenu",           "menusetwindow",
  });
  std::sort(names.begin(), names.end());
  return names;
}();

}  // namespace

bool IsDefineOnlyCommand(std::string_view name) {
  return std::binary_search(kDefineOnlyCommands.begin(), kDefineOnlyCommands.end(), name);
}

CommandMap BuildCommandMap(std::initializer_list<std::span<const CommandRow>> tables) {
  CommandMap map;
  for (const std::span<const CommandRow> table : tables) {
    for (const CommandRow& row : table) map[row.name] = CommandEntry{row.handler, IsDefineOnlyCommand(row.name)};
  }
  return map;
}

}  // namespace velmora
