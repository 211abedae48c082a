// State of buttons and choices while the game runs.
#pragma once

#include "choice/button_table.h"

namespace velmora {

struct ChoiceState {
  ButtonTable buttons;
};

}  // namespace velmora
