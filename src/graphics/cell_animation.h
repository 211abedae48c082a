// Cell animation: the cells of sprites and standing pictures advance by
// their delays while the engine waits.
#pragma once

#include <cstdint>

namespace velmora {

struct EngineState;
struct ImageSlot;

// Advances the slot's cell when its delay has passed at `now`. True when the
// picture changed (the stop at the last cell of loop mode 1 changes nothing).
bool AdvanceCell(ImageSlot& slot, uint32_t now);

struct CellAnimationPass {
  bool changed = false;    // some cell moved: its area is dirty
  bool animating = false;  // some cell will move later
};

// Every visible sprite (plug-in layers aside) and every standing picture
// with more than one cell; their changed areas are made dirty.
CellAnimationPass AnimateCells(EngineState& state);

}  // namespace velmora
