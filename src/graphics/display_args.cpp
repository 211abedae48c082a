/*
 * Finishes a display command by reading its effect, composing what changed and running the effect
 * over it.
 */
#include "graphics/display_args.h"

#include "graphics/compose.h"
#include "graphics/run_effect.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {

bool ReadEffectDuration(EngineState& state, EffectEntry& effect) {
  if (SkipBlanks(state.script) != ',') return false;
  ExpectComma(state.script);
  effect.duration = ReadNumber(state);
  if (SkipBlanks(state.script) == ',') {
    ExpectComma(state.script);
    ReadString(state, effect.image);
  }
  return true;
}

void RunDisplayArgs(EngineState& state) {
  const int32_t number = ReadNumber(state);
  EffectEntry effect;
  // A duration turns the number into an effect type; without one it indexes the table of defined
  // effects. So `2` takes entry 2, while `2,500` is type 2 with a duration of 500.
  if (ReadEffectDuration(state, effect)) {
    effect.type = number;
  } else if (number >= 0 && number < kEffectCount) {
    effect = state.effects.entries[static_cast<size_t>(number)];
  } else {
    // Beyond the table nothing was ever defined.
    Fail("エラー", "未定義のエフェクトを使いました");
  }
  // Leaves the dirty rectangle as it is, so the changes wait for a later display.
  if (effect.type == kEffectNothing) return;
  SpriteTable& layers = state.graphics.layers;
  const PixelBounds bounds = layers.dirty.Bounds();
  if (!bounds.Empty()) ComposeRect(state, bounds);
  RunEffect(state, effect.type, effect.duration, effect.image, bounds);
}

}  // namespace velmora
