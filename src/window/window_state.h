// What the main window's message handling records: the input requests the
// waits consume, the last message and pointer position, and the window's
// display mode.
#pragma once

#include <cstdint>

#include "platform/message.h"

namespace velmora {

// Window timer 1 drives the periodic duties of sound, CD audio and movies.
constexpr int kWindowTimer = 1;
constexpr uint32_t kWindowTimerPeriodMs = 30;

struct WindowState {
  bool fullScreen = false;
  bool menuHidden = false;           // full screen: the menu bar is removed for now
  bool inputFieldActive = false;     // a text input owns Enter
  bool buttonsWaitForEnter = false;  // a button wait reports Enter itself
  bool noPaint = false;              // painting suppressed while effects and movies draw
  bool restoredFromFullScreen = false;

  platform::Message lastMessage;  // the last message handled, whatever its kind
  int mouseX = 0;
  int mouseY = 0;
  // Where the last left click was; -1, -1 after `clickclear`.
  int clickX = -1;
  int clickY = -1;

  bool advanceRequest = false;  // left click, Space or Enter
  bool leftClick = false;
  bool rightPress = false;
  bool rightClickRequest = false;
  bool middleClickRequest = false;
  // The last wheel turn in the window system's units, 120 a notch; positive:
  // away from the player.
  int wheelDelta = 0;
};

}  // namespace velmora
