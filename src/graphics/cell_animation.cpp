/*
 * Steps multi-cell pictures by elapsed time and tells the caller whether to redraw and whether to
 * come back. AnimateCells reads the clock once for the whole pass, lets AdvanceCell step each slot
 * and marks the areas of changed cells dirty. Cell, direction and start time live in the slot; one
 * call moves it by one cell at most, however late it comes.
 */
#include "graphics/cell_animation.h"

#include <algorithm>

#include "graphics/compose.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

int32_t DelayOfCurrentCell(const ImageSlot& slot) {
  if (slot.cellDelay != kPerCellDelays) return slot.cellDelay;
  if (slot.cellDelays.empty()) return 0;
  // Clamped because currentCell may lie beyond a list that is shorter than the cell count.
  const size_t cell =
      static_cast<size_t>(std::clamp(slot.currentCell, 0, static_cast<int32_t>(slot.cellDelays.size()) - 1));
  return slot.cellDelays[cell];
}

// A cell that will still move: not without delay, not stopped at the last.
bool StillAnimates(const ImageSlot& slot) {
  if (slot.cellCount <= 1 || slot.cellDelay == kNoCellAnimation) return false;
  return !(slot.loopMode == LoopMode::StopAtLast && slot.currentCell >= slot.cellCount - 1);
}

}  // namespace

bool AdvanceCell(ImageSlot& slot, uint32_t now) {
  if (slot.cellCount <= 1) return false;
  // The unsigned difference survives a wrap of the clock: start 0xFFFFFFF0 and now 0x10 give 32.
  // Held in 64 bits, it compares with the signed delay without turning that unsigned.
  const int64_t elapsed = static_cast<uint32_t>(now - slot.animationStart);
  if (elapsed <= DelayOfCurrentCell(slot)) return false;
  slot.currentCell += slot.animationDirection;
  if (slot.currentCell < 0 || slot.currentCell >= slot.cellCount) {
    switch (slot.loopMode) {
      case LoopMode::Repeat:
        slot.currentCell = 0;
        break;
      case LoopMode::StopAtLast:
        slot.currentCell = slot.cellCount - 1;
        return false;
      case LoopMode::BackAndForth:
        slot.animationDirection = -slot.animationDirection;
        // The cell has already stepped out by one, so two steps back land beside the end: with 4
        // cells, 3 goes to 4 and then to 2.
        slot.currentCell += 2 * slot.animationDirection;
        break;
      default:
        break;  // drawing shows the last cell
    }
  }
  slot.animationStart = now;
  return true;
}

CellAnimationPass AnimateCells(EngineState& state) {
  const uint32_t now = state.platform->Now();
  SpriteTable& layers = state.graphics.layers;
  CellAnimationPass pass;
  for (Sprite& sprite : layers.sprites) {
    if (sprite.name.empty() || !sprite.visible || sprite.IsLayer() || sprite.slot.cellCount <= 1) continue;
    if (AdvanceCell(sprite.slot, now)) {
      DirtySprite(state, sprite);
      pass.changed = true;
    }
    // Asked after the step, so a slot that has just reached its stopping cell no longer counts.
    pass.animating = pass.animating || StillAnimates(sprite.slot);
  }
  for (StandingPicture& picture : layers.standing) {
    if (picture.name.empty() || picture.slot.cellCount <= 1) continue;
    if (AdvanceCell(picture.slot, now)) {
      DirtyStanding(state, picture);
      pass.changed = true;
    }
    pass.animating = pass.animating || StillAnimates(picture.slot);
  }
  return pass;
}

}  // namespace velmora
