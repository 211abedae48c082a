// Check marks of the menu bar's items, found by command identifier.
#pragma once

#include <cstdint>

namespace velmora {

struct MenuSettings;

// Sets or clears the mark of every item with this identifier.
void SetMenuCheck(MenuSettings& menus, int32_t id, bool checked);

}  // namespace velmora
