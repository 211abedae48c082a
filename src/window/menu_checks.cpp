/*
 * Walks the menu tree to its full depth and writes the mark on matching command items; popups are
 * entered but not marked themselves, and an identifier absent from the tree changes nothing.
 */
#include "window/menu_checks.h"

#include "window/menu_settings.h"

namespace velmora {
namespace {

void SetCheckIn(std::vector<MenuItem>& items, int32_t id, bool checked) {
  for (MenuItem& item : items) {
    if (item.popup)
      SetCheckIn(item.items, id, checked);
    else if (item.id == id)
      item.checked = checked;
  }
}

}  // namespace

void SetMenuCheck(MenuSettings& menus, int32_t id, bool checked) { SetCheckIn(menus.bar, id, checked); }

}  // namespace velmora
