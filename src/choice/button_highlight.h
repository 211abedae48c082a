// The looks of a button while a wait runs: normal and hovered.
#pragma once

#include "choice/button_table.h"
#include "text/text_links.h"

namespace velmora {

struct EngineState;

// Shows the button hovered (`hovered`) or in its normal look, on the window
// at once.
void ShowButtonLook(EngineState& state, const Button& button, bool hovered);

// A choice button's text in the choice on- or off-colour.
void ShowChoiceButton(EngineState& state, const Button& button, bool hovered);

// A text link in the hover or the link colour; a link with a hover command
// runs the default command, and its own when hovered.
void ShowTextLinkLook(EngineState& state, const TextLink& link, bool hovered);

// Redraws the link's text in the colour, on the window at once. The colour
// stays with the page's text until it is redrawn again.
void ShowTextLink(EngineState& state, const TextLink& link, int32_t colour);

// Before a wait: every sprite-based button shown with cell 0 and, when they
// act as buttons, the page's links in the link colour; then the default hover
// command when an extended button or a link with a hover command exists;
// shown at once.
void ShowButtonsNormal(EngineState& state);

}  // namespace velmora
