/*
 * Handlers for script commands that set up choices, button waits and the right click. Each stores
 * its settings in state.choice, reading arguments in script order where it has any; nothing is
 * drawn or run here. rightClickMode holds one mode at a time, so the last of rmenu, rgosub,
 * rlookback and roff decides, while the stored menu items and label stay as they are.
 */
#include "choice/choice_define_commands.h"

#include <string_view>

#include "script/readers.h"
#include "script/word_table.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// The words of rmenu; codes 6 and 7 have none, only direct calls use them.
constexpr WordEntry<MenuAction> kMenuWords[] = {
    {"lookback", MenuAction::Lookback},
    {"windowerase", MenuAction::WindowErase},
    {"load", MenuAction::Load},
    {"save", MenuAction::Save},
    {"reset", MenuAction::Reset},
    {"skip", MenuAction::Skip},
    {"lookback2", MenuAction::Lookback2},
    {"resetdlg", MenuAction::ResetDialog},
    {"end", MenuAction::End},
};

// A word outside the table ends in Fail; the dereference after it counts on Fail not returning.
MenuAction MenuActionOfWord(std::string_view word) {
  const MenuAction* action = FindWord<MenuAction>(kMenuWords, word);
  if (action == nullptr) Fail("エラー", "rmenu命令へのパラメータが間違っています。");
  return *action;
}

// The button wait reads this before it erases the text window; no command in this table sets it
// back.
void ButtonWaitsKeepWindow(EngineState& state) { state.choice.buttonWaitsKeepWindow = true; }

void SelectColor(EngineState& state) {
  state.choice.choiceOnColour = ReadColour(state);
  ExpectComma(state.script);
  state.choice.choiceOffColour = ReadColour(state);
}

// Pairs of item text and action word up to the end of the line. Items past
// the menu's 50 are read and dropped.
void Rmenu(EngineState& state) {
  std::vector<RightClickMenuItem> items;
  do {
    RightClickMenuItem item;
    ReadString(state, item.text);
    ExpectComma(state.script);
    ByteString word;
    ReadWord(state.script, word);
    item.action = MenuActionOfWord(word);
    // Surplus items are dropped after parsing, so the reader still ends behind the whole list.
    if (items.size() < kMaxRightClickMenuItems) items.push_back(std::move(item));
  } while (TakeComma(state.script));
  // Replaces the former menu as a whole; items are not added to it.
  state.choice.menuItems = std::move(items);
  state.choice.rightClickMode = RightClickMode::Menu;
}

void Rgosub(EngineState& state) {
  state.choice.rightClickLabel = ReadLabel(state);
  state.choice.rightClickMode = RightClickMode::Subroutine;
}

// The mode is a template argument so that each instance has the plain handler signature the
// command table takes.
template <RightClickMode kMode>
void SetRightClickMode(EngineState& state) {
  state.choice.rightClickMode = kMode;
}

void MenuSetWindow(EngineState& state) {
  MenuWindowLook& menu = state.choice.menu;
  menu.fontWidth = ReadNumber(state);
  ExpectComma(state.script);
  menu.fontHeight = ReadNumber(state);
  ExpectComma(state.script);
  // The script gives the gap but the pitch is stored: width 24 and gap 2 make 26. The size must
  // therefore be read first.
  menu.pitchX = menu.fontWidth + ReadNumber(state);
  ExpectComma(state.script);
  menu.pitchY = menu.fontHeight + ReadNumber(state);
  ExpectComma(state.script);
  menu.bold = ReadNumber(state);
  ExpectComma(state.script);
  menu.shadow = ReadNumber(state);
  ExpectComma(state.script);
  menu.colour = ReadColour(state);
}

void MenuSelectColor(EngineState& state) {
  MenuWindowLook& menu = state.choice.menu;
  menu.onColour = ReadColour(state);
  ExpectComma(state.script);
  menu.offColour = ReadColour(state);
  ExpectComma(state.script);
  menu.emptySlotColour = ReadColour(state);
}

constexpr CommandRow kCommands[] = {
    {"btnnowindowerase", ButtonWaitsKeepWindow},
    {"selectcolor", SelectColor},
    {"rmenu", Rmenu},
    {"rgosub", Rgosub},
    {"rlookback", SetRightClickMode<RightClickMode::Lookback>},
    {"roff", SetRightClickMode<RightClickMode::Off>},
    {"menusetwindow", MenuSetWindow},
    {"menuselectcolor", MenuSelectColor},
};

}  // namespace

std::span<const CommandRow> ChoiceDefineCommands() { return kCommands; }

}  // namespace velmora
