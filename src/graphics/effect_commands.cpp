/*
 * Lets scripts change the effect settings kept in the engine state and read the speed back. Each
 * handler takes its arguments from the script in the order they are written.
 */
#include "graphics/effect_commands.h"

#include <algorithm>

#include "graphics/display_args.h"
#include "interp/command_targets.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

void EffectSkip(EngineState& state) { state.effects.clickSkip = ReadNumber(state) != 0; }

void SetEffectSpeed(EngineState& state) { state.effects.speed = ReadNumber(state); }

void GetEffectSpeed(EngineState& state) {
  const int target = ReadNumericTarget(state, "geteffectspeedの第一引数は数字変数です。");
  NumericVariable(state, target) = state.effects.speed;
}

// type [, duration [, image]], read as `effect` reads its entry.
void WindowEffect(EngineState& state) {
  EffectEntry effect;
  effect.type = ReadNumber(state);
  ReadEffectDuration(state, effect);
  // Built aside and moved in whole, so a duration or picture from an earlier `windoweffect` does
  // not survive a call that leaves it out.
  state.effects.windowEffect = std::move(effect);
}

constexpr CommandRow kCommands[] = {
    {"effectskip", EffectSkip},
    {"seteffectspeed", SetEffectSpeed},
    {"geteffectspeed", GetEffectSpeed},
    {"windoweffect", WindowEffect},
};

}  // namespace

std::span<const CommandRow> EffectCommands() { return kCommands; }

}  // namespace velmora
