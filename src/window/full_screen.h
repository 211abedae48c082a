// Switching between the window and full screen. Full screen keeps the
// desktop's display mode; the picture is scaled to fill it.
#pragma once

namespace velmora {

struct EngineState;

void EnterFullScreen(EngineState& state);
void LeaveFullScreen(EngineState& state);

}  // namespace velmora
