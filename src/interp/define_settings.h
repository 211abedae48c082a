// Switches and texts that only the define block sets. They only ever go from
// off to on, and a new initialisation cycle keeps them.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct DefineSettings {
  ByteString versionText = "Velmora Version 2.93";
  ByteString creditLine = "Visual novel interpreter engine";

  bool noLoadError = false;  // a sound file that cannot be opened is skipped silently
  bool waveDemo = false;     // wave and dwave still play in skip mode
  bool wheelEndsButtonWait = false;
  bool escSpaceEndButtonWait = false;
  bool skipKeyNeedsAlt = false;       // the skip key is Ctrl with Alt
  bool errorSave = false;             // slot 999 is saved before a fatal error is reported
  bool noMouseTracking = false;       // click and button waits ignore the pointer
  bool hideLowSpritesInMenu = false;  // sprites 0 … 9 left out while the system menu is open
};

}  // namespace velmora
