#include "graphics/sprite_wait.h"

#include "graphics/cell_animation.h"
#include "graphics/sprite_access.h"
#include "input/waits.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

constexpr int32_t kHeldCellDelay = 99999;

// Whether the sprite's cells still move, so that a wait for a cell can end.
bool Animates(const Sprite& sprite) {
  const ImageSlot& slot = sprite.slot;
  return !sprite.name.empty() && sprite.visible && !sprite.IsLayer() && slot.cellCount > 1 &&
         (slot.loopMode == LoopMode::Repeat || slot.loopMode == LoopMode::StopAtLast ||
          slot.loopMode == LoopMode::BackAndForth) &&
         slot.cellDelay != kNoCellAnimation;
}

// One 1 ms pass; false when the wait must end without its cell (a reset is
// pending, or the sprite stopped animating meanwhile).
bool Pass(EngineState& state, const Sprite& sprite) {
  TimedWait(state, 1, false);
  return !state.startup.menuResetRequested && Animates(sprite);
}

// Holds the cell for one delay, then lets the next idle step advance it.
void HoldCell(EngineState& state, ImageSlot& slot) {
  const int32_t delay = slot.cellDelay;
  slot.cellDelay = kHeldCellDelay;
  TimedWait(state, delay, false);
  slot.cellDelay = delay;
  slot.animationStart = 0;
}

}  // namespace

void SpWait(EngineState& state) {
  Sprite& sprite = ReadSprite(state);
  ImageSlot& slot = sprite.slot;
  if (!Animates(sprite)) return;
  if (slot.loopMode != LoopMode::StopAtLast) {
    while (slot.currentCell == 0) {
      if (!Pass(state, sprite)) return;
    }
  }
  while (Pass(state, sprite)) {
    const int32_t last = slot.cellCount - 1;
    if (slot.loopMode == LoopMode::StopAtLast && slot.currentCell == last) {
      TimedWait(state, slot.cellDelay, false);
      return;
    }
    if ((slot.loopMode == LoopMode::Repeat && slot.currentCell == last) ||
        (slot.loopMode == LoopMode::BackAndForth && slot.currentCell == 0)) {
      HoldCell(state, slot);
      return;
    }
  }
}

}  // namespace velmora
