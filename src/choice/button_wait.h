// The button wait: hover looks follow the pointer until a click, a key the
// script asked for, the wheel, the timeout or the area line ends it.
#pragma once

#include <cstdint>

namespace velmora {

struct EngineState;

// Result codes other than button numbers.
constexpr int32_t kButtonNone = 0;
constexpr int32_t kButtonRightClick = -1;
constexpr int32_t kButtonTimeout = -2;
constexpr int32_t kButtonWheelUp = -2;
constexpr int32_t kButtonWheelDown = -3;
constexpr int32_t kButtonLeftArea = -4;
constexpr int32_t kButtonTimeoutWithWheel = -5;
constexpr int32_t kButtonEscape = -10;
constexpr int32_t kButtonSpace = -11;

enum class ButtonWaitMode : uint8_t {
  Normal,
  Text,    // `textbtnwait`: the text window stays, skip, auto mode and Ctrl end the wait like a click wait
  Choice,  // `selectbtnwait`: the text window stays, the choice buttons are the choices
};

// Runs the wait on the button table and returns its result code.
int32_t RunButtonWait(EngineState& state, ButtonWaitMode mode);

}  // namespace velmora
