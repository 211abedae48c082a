// Settings of buttons, choices and the right-click menu that the define
// block configures and the waits read.
#pragma once

#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

// What a right click during a click wait or a choice does.
enum class RightClickMode : int8_t {
  WindowErase = 0,  // hide the text window until the next click
  Menu = 1,
  Subroutine = 2,
  Lookback = -1,
  Off = -2,
};

// Action codes of the right-click menu's items.
enum class MenuAction : int8_t {
  Lookback = 0,
  WindowErase = 1,
  Load = 2,
  Save = 3,
  Reset = 4,
  Skip = 5,
  DialogSave = 6,
  DialogLoad = 7,
  Lookback2 = 8,
  ResetDialog = 9,
  End = 10,
};

constexpr size_t kMaxRightClickMenuItems = 50;

struct RightClickMenuItem {
  ByteString text;
  MenuAction action = MenuAction::Lookback;
};

// Font, spacing and colours of the right-click menu and its boxes.
struct MenuWindowLook {
  int32_t fontWidth = 26;
  int32_t fontHeight = 26;
  int32_t pitchX = 26;
  int32_t pitchY = 28;
  int32_t bold = 0;
  int32_t shadow = 0;
  int32_t colour = 0x999999;  // filter laid over the screen behind the menu
  int32_t onColour = 0xFFFFFF;
  int32_t offColour = 0xAAAAAA;
  int32_t emptySlotColour = 0x555599;
};

struct ChoiceSettings {
  bool buttonWaitsKeepWindow = false;  // `btnnowindowerase`
  int32_t choiceOnColour = 0xFFFFFF;
  int32_t choiceOffColour = 0xAAAAAA;

  RightClickMode rightClickMode = RightClickMode::WindowErase;
  ByteString rightClickLabel;
  std::vector<RightClickMenuItem> menuItems;
  MenuWindowLook menu;
};

}  // namespace velmora
