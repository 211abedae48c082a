// The display arguments that end `print`, `bg`, `ld`, `cl`, `tal` and
// `humanorder`: an effect number, or an effect type with a duration and an
// optional picture.
#pragma once

namespace velmora {

struct EngineState;

// Reads the arguments, composes the dirty rectangle and runs the effect.
// Effect number 0 composes and shows nothing.
void RunDisplayArgs(EngineState& state);

}  // namespace velmora
