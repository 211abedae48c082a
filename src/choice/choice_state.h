// State of buttons and choices while the game runs.
#pragma once

#include "choice/button_table.h"
#include "choice/sprite_button_set.h"

namespace velmora {

struct ChoiceState {
  ButtonTable buttons;
  SpriteButtonSet buttonSet;  // `bsp` … `bexec`
};

}  // namespace velmora
