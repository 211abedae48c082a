#include "window/menu_define_commands.h"

#include <string_view>

#include "script/readers.h"
#include "script/word_table.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// Searched in this order.
constexpr WordEntry<int32_t> kMenuKeywords[] = {
    {"reset", 40028},     {"end", 40001},       {"full", 40002},     {"window", 40003},      {"version", 40005},
    {"skip", 40006},      {"auto", 40019},      {"cddrive", 40020},  {"dwavevolume", 40024}, {"waveon", 40017},
    {"waveoff", 40018},   {"cdoff", 40022},     {"textslow", 40014}, {"textmiddle", 40015},  {"textfast", 40016},
    {"clickdef", 40008},  {"clickpage", 40007}, {"kidokuon", 40025}, {"kidokuoff", 40026},   {"textspeed", 40030},
    {"autospeed", 40031}, {"cdon", 40021},
};

// The entry a new item goes into: from the bar, `depth` times into the popup
// at position 0. Null when that path meets no popup.
std::vector<MenuItem>* MenuAtDepth(std::vector<MenuItem>& bar, int32_t depth) {
  std::vector<MenuItem>* menu = &bar;
  for (int32_t i = 0; i < depth; ++i) {
    if (menu->empty() || !menu->front().popup) return nullptr;
    menu = &menu->front().items;
  }
  return menu;
}

MenuItem NewEntry(const ByteString& text, std::string_view keyword) {
  if (const int32_t* id = FindWord<int32_t>(kMenuKeywords, keyword)) return MenuItem{.text = text, .id = *id};
  if (keyword == "font") {
    return MenuItem{.text = text,
                    .popup = true,
                    .listsFonts = true,
                    .items = {MenuItem{.text = Sjis("デフォルト"), .id = kMenuFontDefault, .checked = true}}};
  }
  if (keyword == "sub") return MenuItem{.text = text, .popup = true};
  Fail("エラー", "メニューカスタマイズ指定が間違っています。");
}

// The window shows the empty bar at the end of the define block.
void ResetMenu(EngineState& state) {
  MenuSettings& menus = state.menus;
  if (menus.customMenu) Fail("エラー", "resetmenuは一度だけしか使えません。");
  menus.customMenu = true;
  menus.fontMenuSuppressed = true;
  menus.bar.clear();
}

// Each entry goes in front of the ones inserted into the same menu before it.
void InsertMenu(EngineState& state) {
  MenuSettings& menus = state.menus;
  if (!menus.customMenu) Fail("エラー", "resetmenuを使わないとメニューをカスタムできません。");
  ByteString text;
  ReadString(state, text);
  ExpectComma(state.script);
  ByteString keyword;
  ReadWord(state.script, keyword);
  int32_t depth = 0;
  if (state.script.Here() == ',') {
    ++state.script.scriptPos;
    depth = ReadNumber(state);
  }
  if (keyword == "textspeed") menus.textSpeedSlider = true;
  MenuItem entry = NewEntry(text, keyword);
  // A depth that leads to no popup leaves nothing to insert into.
  if (std::vector<MenuItem>* target = MenuAtDepth(menus.bar, depth)) target->insert(target->begin(), std::move(entry));
}

void DeleteMenu(EngineState& state) {
  state.menus.menuLess = true;
  state.menus.fontMenuSuppressed = true;
}

// A position with no entry changes nothing.
void KillMenu(EngineState& state) {
  const int32_t position = ReadNumber(state);
  std::vector<MenuItem>& bar = state.menus.bar;
  if (position >= 0 && static_cast<size_t>(position) < bar.size()) bar.erase(bar.begin() + position);
}

void EnglishDialog(EngineState& state) {
  MenuSettings& menus = state.menus;
  menus.resetQuestion = "return to main menu?";
  menus.resetCaption = "reset";
  menus.quitQuestion = "quit?";
  menus.quitCaption = "quit";
}

constexpr CommandRow kCommands[] = {
    {"resetmenu", ResetMenu}, {"insertmenu", InsertMenu},       {"deletemenu", DeleteMenu},
    {"killmenu", KillMenu},   {"englishdialog", EnglishDialog},
};

}  // namespace

std::span<const CommandRow> MenuDefineCommands() { return kCommands; }

}  // namespace velmora
