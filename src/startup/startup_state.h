// Process-wide flags of start-up, the initialisation cycle and shutdown.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

struct StartupState {
  bool definePhase = false;
  bool gameStarted = false;
  bool defineResetRequested = false;
  bool menuResetRequested = false;
  bool systemResetRequested = false;
  bool quitRequested = false;
  bool debugMenuEnabled = false;
  bool cdFadeOff = false;
  ByteString tempFolder;
};

}  // namespace velmora
