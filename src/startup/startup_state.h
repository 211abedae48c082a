// Process-wide flags of start-up, the initialisation cycle and shutdown.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

// The application object: what the process was started with and the state of
// its main window.
struct Application {
  int showCommand = 0;
  ByteString commandLine;
  bool fullScreen = false;
  int cdTrack = -1;
};

struct StartupState {
  bool definePhase = false;
  bool gameStarted = false;
  bool defineResetRequested = false;
  bool menuResetRequested = false;
  bool systemResetRequested = false;
  bool quitRequested = false;
  bool debugMenuEnabled = false;
  bool cdFadeOff = false;
  bool firstResetDone = false;  // the start-up Lua script runs on the first reset only
  ByteString tempFolder;
};

}  // namespace velmora
