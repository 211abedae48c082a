// The player's menu settings that the environment file carries and whose
// owners (sound, CD audio, fonts, the auto-mode speed) are not built yet: they are written from here and restored into
// here, and the owners take them from here.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

struct EnvironmentSettings {
  bool soundOn = true;
  ByteString configuredFace;  // empty: the default face
  ByteString activeFace;
  bool cdAudioEnabled = true;
  ByteString cdDrive;
  int32_t bgmDownMode = 0;
  int32_t autoModeTime = 0;
};

}  // namespace velmora
