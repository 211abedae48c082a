#include "input/idle_step.h"

#include "graphics/cell_animation.h"
#include "graphics/run_effect.h"
#include "startup/engine_state.h"

namespace velmora {

// Cell animation of sprites and standing pictures, and the showing of what
// it changed at once. The Lua animation callback and layer-plug-in timers
// join here as their subsystems arrive.
bool IdleStep(EngineState& state) {
  const CellAnimationPass cells = AnimateCells(state);
  if (cells.changed) ShowDirtyNow(state);
  return cells.animating;
}

}  // namespace velmora
