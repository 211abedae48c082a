// State of buttons and choices while the game runs.
#pragma once

#include <vector>

#include "choice/button_table.h"
#include "choice/sprite_button_set.h"

namespace velmora {

struct ChoiceState {
  ButtonTable buttons;
  SpriteButtonSet buttonSet;  // `bsp` … `bexec`
  // The list of the last `csel`, for the `customsel` routine.
  std::vector<ByteString> customTexts;
  std::vector<ByteString> customLabels;
};

}  // namespace velmora
