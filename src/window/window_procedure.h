// The main window's message handling: input becomes the requests the waits
// consume, menu commands run, the timer does its duties, and closing asks
// first.
#pragma once

#include "platform/message.h"

namespace velmora {

struct EngineState;

// Alt+Enter, the window's one accelerator, becomes menu command 40029.
platform::Message TranslateAccelerator(EngineState& state, const platform::Message& message);

void HandleWindowMessage(EngineState& state, const platform::Message& message);

}  // namespace velmora
