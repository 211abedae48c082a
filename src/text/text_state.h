// Settings and state of display text that the main loop reads while it
// gathers a text segment.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct TextState {
  int charactersPerLine = 23;
  int linesPerPage = 16;
  int cursorColumn = 0;
  int cursorLine = 0;

  bool english = false;
  bool zenkakko = false;
  bool pagetag = false;
  bool linepage = false;
  bool linepage2 = false;
  int linepage2Margin = 0;
  bool textgosub = false;
  ByteString textgosubLabel;  // the routine that performs the waits while textgosub is on

  // Reading modes; a click or key ends skip and auto mode.
  bool skipMode = false;
  bool autoMode = false;
  bool pageMode = false;  // a click wait at every line end becomes a page wait
  bool autoclickRunning = false;
  int menuSpeedIndex = 1;         // 低速, 普通, 高速
  bool skipReadTextOnly = false;  // skip mode starts only on text already read

  bool tagMode = false;
  ByteString pretextLabel;
  bool pretextDone = false;
  bool pageClearPending = false;
  ByteString currentTag;
};

}  // namespace velmora
