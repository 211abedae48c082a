// The string renderer: choices, menus, text links, slot lists and the yes/no
// box draw their strings with it straight into the screen image. It leaves
// the page's text layers alone, so its text lasts until the scene under it
// is composed again.
#pragma once

#include <functional>
#include <string_view>

#include "graphics/surface.h"
#include "text/ink.h"

namespace velmora {

struct EngineState;

struct StringLayout : CellLayout {
  bool wraps = true;  // grid positions wrap at the window's cells per line (not in menus)
};

// The text window's font size, pitch, weight and shadow.
StringLayout WindowStringLayout(const EngineState& state);

// Called before each cell with the area the cell will touch, so that the
// caller composes the scene there into the screen image first: drawing a
// string again in another colour then replaces the old one.
using RestoreArea = std::function<void(const PixelRect&)>;

// Draws the string two bytes a cell from the cell (column, line) of the text
// grid; a negative column or line is an absolute pixel coordinate (its
// absolute value) on that axis. The style is the window's `mojitype`.
// Returns the widest line drawn, in cells.
int DrawString(EngineState& state, Surface& screenImage, std::string_view text, int column, int line, InkColour ink,
               const StringLayout& layout, const RestoreArea& restore);

}  // namespace velmora
