// The looks of a button while a wait runs: normal and hovered.
#pragma once

#include "choice/button_table.h"

namespace velmora {

struct EngineState;

// Shows the button hovered (`hovered`) or in its normal look, on the window
// at once.
void ShowButtonLook(EngineState& state, const Button& button, bool hovered);

// A choice button's text in the choice on- or off-colour.
void ShowChoiceButton(EngineState& state, const Button& button, bool hovered);

// Before a wait: every sprite-based button shown with cell 0, then the
// default hover command when an extended button exists; shown at once.
void ShowButtonsNormal(EngineState& state);

}  // namespace velmora
