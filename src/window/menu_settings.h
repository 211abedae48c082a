// The menu bar as the define block leaves it, the switches that decide how
// the window shows it, and the texts of the confirmation dialogs.
#pragma once

#include <cstdint>
#include <vector>

#include "startup/byte_string.h"
#include "window/menu_ids.h"

namespace velmora {

// One entry of a menu: a command item, or a popup holding more entries.
struct MenuItem {
  ByteString text;
  int32_t id = 0;  // the command it posts; 0 for a popup
  bool popup = false;
  bool checked = false;
  // A font popup: the installed fonts are listed above its デフォルト item
  // when the window builds its menus.
  bool listsFonts = false;
  std::vector<MenuItem> items{};
};

// The menu bar the window is created with.
std::vector<MenuItem> StandardMenuBar();

struct MenuSettings {
  std::vector<MenuItem> bar = StandardMenuBar();
  bool customMenu = false;          // `resetmenu`: the bar is built by the script
  bool fontMenuSuppressed = false;  // the font list is not added to the standard bar
  bool menuLess = false;            // `deletemenu`: game removes the bar
  bool textSpeedSlider = false;     // a TEXTSPEED item exists: the menu speed follows its dialog

  ByteString quitQuestion = Sjis("終了しますか？");
  ByteString quitCaption = Sjis("終了確認");
  ByteString resetQuestion = Sjis("リセットしますか？");
  ByteString resetCaption = Sjis("リセット確認");
};

}  // namespace velmora
