// The display arguments that end `print`, `bg`, `ld`, `cl`, `tal` and
// `humanorder`: an effect number, or an effect type with a duration and an
// optional picture.
#pragma once

namespace velmora {

struct EffectEntry;
struct EngineState;

// What may follow an effect's type: `, duration [, image]`. True when a
// duration was read into the entry; nothing is read without a comma.
bool ReadEffectDuration(EngineState& state, EffectEntry& effect);

// Reads the arguments, composes the dirty rectangle and runs the effect.
// Effect number 0 composes and shows nothing.
void RunDisplayArgs(EngineState& state);

}  // namespace velmora
