// The engine's own window messages: what the window procedure receives from
// either backend, whatever produced them (SDL events or scripted input).
#pragma once

#include <cstdint>

namespace velmora::platform {

enum class MessageKind : uint8_t {
  KeyDown,
  KeyUp,
  Char,
  MouseMove,
  ButtonDown,
  ButtonUp,
  Wheel,
  Timer,
  MenuCommand,
  Close,
  Paint,
};

enum class MouseButton : uint8_t { Left, Right, Middle };

struct Message {
  MessageKind kind = MessageKind::Paint;
  int key = 0;         // KeyDown/KeyUp: virtual-key code (key_codes.h); Char: the character
  MouseButton button = MouseButton::Left;
  int x = 0;           // client pixel of the pointer for mouse messages
  int y = 0;
  int wheelNotches = 0;  // positive: away from the player
  int timerId = 0;
  int command = 0;       // MenuCommand identifier
};

}  // namespace velmora::platform
