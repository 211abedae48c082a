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

  bool tagMode = false;
  ByteString pretextLabel;
  bool pretextDone = false;
  bool pageClearPending = false;
  ByteString currentTag;
};

}  // namespace velmora
