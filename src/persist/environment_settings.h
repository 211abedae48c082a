// The player's menu settings that the environment file carries and whose
// owners (the sound switch, CD audio, the music lowering) keep them nowhere
// else yet: they are written from here and restored into here.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

struct EnvironmentSettings {
  bool soundOn = true;
  bool cdAudioEnabled = true;
  ByteString cdDrive;
  int32_t bgmDownMode = 0;
};

}  // namespace velmora
