#pragma once

#include <span>

#include "interp/command_table.h"

namespace velmora {

// The effect settings that scripts change while they run: `effectskip`,
// `seteffectspeed`, `geteffectspeed`, `windoweffect`.
std::span<const CommandRow> EffectCommands();

}  // namespace velmora
