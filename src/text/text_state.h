// Settings and state of display text that the main loop reads while it
// gathers a text segment.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

// A page's text beyond this is not kept.
constexpr size_t kMaxPageTextBytes = 5000;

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
  bool pageMode = false;          // click waits are passed over, page waits remain
  int32_t autoclickMs = 0;        // `autoclick`: every click wait ends after this long
  int32_t autoModeTimeMs = 1000;  // an auto-mode click wait; negative: per character of the line
  int menuSpeedIndex = 1;         // 低速, 普通, 高速
  bool skipReadTextOnly = true;   // skip mode starts and goes on only on text already read

  // Between waits: what the last one was, and what a click while typing
  // asked for.
  bool skipToPageEnd = false;  // `clickskippage`: click waits up to the page wait are passed over
  bool lastWaitWasPage = false;
  bool textgosubPending = false;  // a wait handed to the textgosub routine, until `texec`
  bool waitEndedScriptLine = false;
  int cursorKind = 0;  // 0 none, 1 click wait, 2 page wait
  // The cell of the most recent character typed.
  int lastCellColumn = 0;
  int lastCellLine = 0;
  // The page's text as typed since it was cleared: its characters, ruby as
  // (base/reading), a newline at each line feed.
  ByteString pageText;

  bool tagMode = false;
  ByteString pretextLabel;
  bool pretextDone = false;
  bool pageClearPending = false;
  ByteString currentTag;
};

}  // namespace velmora
