/*
 * Turns a sprite number into a reference to its table entry, with a fatal error before a number
 * outside the table can index it.
 */
#include "graphics/sprite_access.h"

#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {

Sprite& CheckedSprite(EngineState& state, int32_t n) {
  if (n < 0 || n >= kSpriteCount) Fail("エラー", "スプライト番号%dは0～999の範囲外です。", n);
  return state.graphics.layers.sprites[static_cast<size_t>(n)];
}

Sprite& ReadSprite(EngineState& state) { return CheckedSprite(state, ReadNumber(state)); }

}  // namespace velmora
