/*
 * Builds the hash table through which command words find their handlers, and marks the commands
 * that exist only in the define block. Rows from all the tables go into one open-addressed map,
 * where a collision moves on to the next slot and a null handler means free. Lookup in the header
 * walks the same path, so both must agree on key, index and step.
 */
#include "interp/command_table.h"

#include <algorithm>
#include <array>
#include <bit>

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
  // Sorted at compile time, so names can be added to the list in any order.
  std::sort(names.begin(), names.end());
  return names;
}();

}  // namespace

bool IsDefineOnlyCommand(std::string_view name) {
  return std::binary_search(kDefineOnlyCommands.begin(), kDefineOnlyCommands.end(), name);
}

// The handler must not be null, or the slot would still count as free. The name is kept as a view,
// so its characters must outlive the map; the command tables use string literals.
void CommandMap::Insert(std::string_view name, CommandEntry entry) {
  // At most half full, so every probe sequence ends soon at a free slot.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const uint64_t head = Head(name);
  // The mask wraps the probe from the last slot back to slot 0.
  for (size_t i = Index(head, name.size());; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.entry.handler == nullptr) {
      slot = Slot{head, entry, name};
      ++count_;
      return;
    }
    // The same name is replaced in place and `count_` stays, so a later row wins over an earlier
    // one.
    if (slot.head == head && slot.name.size() == name.size() && SameTail(slot.name, name)) {
      slot.entry = entry;
      return;
    }
  }
}

void CommandMap::Grow() {
  std::vector<Slot> old = std::move(slots_);
  // The size starts at 256 and doubles, so it stays a power of two, as the mask and the shift
  // require. The 129th name makes 258 > 256 and grows the table to 512.
  slots_.assign(std::max<size_t>(old.size() * 2, 256), Slot{});
  mask_ = slots_.size() - 1;
  // Keeps as many top bits of the product as the index needs: 256 slots give a shift of 56, hence
  // 0 to 255. The initial 64 is never used for shifting, since an empty table grows before its
  // first insert.
  shift_ = 64 - std::countr_zero(slots_.size());
  // Inserting counts the entries again. The slots have doubled by then, so these inserts cannot
  // trigger another growth.
  count_ = 0;
  for (const Slot& slot : old) {
    if (slot.entry.handler != nullptr) Insert(slot.name, slot.entry);
  }
}

CommandMap BuildCommandMap(std::initializer_list<std::span<const CommandRow>> tables) {
  CommandMap map;
  for (const std::span<const CommandRow> table : tables) {
    for (const CommandRow& row : table) map.Insert(row.name, CommandEntry{row.handler, IsDefineOnlyCommand(row.name)});
  }
  return map;
}

}  // namespace velmora
