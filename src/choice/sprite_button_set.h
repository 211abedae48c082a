// The second family of buttons: sprites with a command string for each
// look (normal, hovered, pressed), whose wait answers with a word.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kMaxSetButtons = 256;

enum SetButtonLook { kLookNormal = 0, kLookHovered = 1, kLookPressed = 2 };

struct SetButton {
  int32_t sprite = 0;
  std::array<ByteString, 3> looks;  // hover commands, by SetButtonLook
};

struct SpriteButtonSet {
  std::vector<SetButton> buttons;
  ByteString defaultCommand;  // run while none is hovered
  int32_t timeoutMs = -1;     // -1: none
  bool timeoutRunning = false;
  uint32_t timeoutStart = 0;
  bool timeoutWaitsForVoice = false;
  bool transparentHit = false;
  bool pressMode = false;
  bool cursorKeys = false;  // Space, Return and the arrows are results
};

}  // namespace velmora
