#pragma once

#include <cstdint>

#include "window/menu_ids.h"

namespace velmora {

struct EngineState;

// Carries out a menu command. Identifiers whose dialogs and devices the
// window does not have change nothing.
void RunMenuCommand(EngineState& state, int32_t id);

}  // namespace velmora
