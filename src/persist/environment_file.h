// "envdata": the player's settings, in the working directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

constexpr std::string_view kEnvironmentFile = "envdata";
// Strings of the record are a face name, a drive and a directory.
constexpr size_t kMaxEnvironmentString = 255;

// Items 1 to 14 as the file holds them.
struct EnvironmentRecord {
  int32_t fullScreen = 0;
  int32_t soundOn = 0;
  int32_t menuSpeedIndex = 0;
  int32_t pageMode = 0;
  ByteString face;
  int32_t cdAudioEnabled = 0;
  ByteString cdDrive;
  int32_t voiceAttenuation = 0;
  int32_t soundEffectAttenuation = 0;
  int32_t baseMusicAttenuation = 0;
  int32_t skipReadTextOnly = 0;
  int32_t bgmDownMode = 0;
  ByteString saveDirectory;
  int32_t autoModeTime = 0;  // 0: not stored
};

std::string ComposeEnvironment(const EngineState& state);
// A short file gives 0 and empty strings for the items it lacks; strings are
// cut to their limits.
EnvironmentRecord ParseEnvironment(std::string_view bytes);

}  // namespace velmora
