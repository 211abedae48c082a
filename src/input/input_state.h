// State of the input and timing commands: the button wait's extra key
// reports, the stopwatch, and the click and timer traps.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

// Which extra keys a button wait reports; `btndef` clears them all.
struct KeyReportFlags {
  bool enter = false;
  bool tab = false;
  bool function = false;
  bool cursor = false;
  bool page = false;
  bool pageUp = false;
  bool insert = false;
  bool zxc = false;
  bool middleClick = false;
  bool skipOff = false;
};

enum class TrapState : int32_t {
  Armed = 0,
  Stopped = 1,
  FiredWhileStopped = 2,
};

struct ClickTrap {
  ByteString label;  // empty: off
  TrapState state = TrapState::Armed;
  bool leftOrRight = false;  // a right click fires it too
  bool skipFires = false;    // skip mode fires it too
  bool rightOnly = false;    // only a right click fires it
};

struct TimerTrap {
  ByteString label;  // empty: nothing to fire
  TrapState state = TrapState::Armed;
  // From a `timertrap` with a label until the next click-trap command with
  // a label; meanwhile the click trap is not tested.
  bool set = false;
  uint32_t deadline = 0;
};

struct InputState {
  KeyReportFlags keyReports;
  // `getmouseover`; the button wait uses it only while low is above 0.
  int32_t mouseOverLow = 0;
  int32_t mouseOverHigh = 0;

  uint32_t timerBase = 0;  // `resettimer`
  uint32_t stopwatchDeadline = 0;

  ClickTrap clickTrap;
  TimerTrap timerTrap;
  // `lr_trap_value`: the next button release stores 1 (left) or -1 (right,
  // middle) into this numeric variable.
  bool clickResultPending = false;
  int32_t clickResultVariable = 0;
};

}  // namespace velmora
