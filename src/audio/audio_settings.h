// Volumes, sound files of the system sounds and the other audio settings
// that the define block configures. Volumes are kept as attenuations:
// 100 - v for a script volume v (100 loudest).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

constexpr int kSoundChannelCount = 200;
constexpr int kVoiceChannel = 0;
constexpr size_t kMaxSoundPlugins = 50;

struct AudioSettings {
  int32_t voiceAttenuation = 0;
  int32_t soundEffectAttenuation = 0;
  int32_t musicAttenuation = 0;      // what music plays at now
  int32_t baseMusicAttenuation = 0;  // what music returns to after voice ducking
  // The last attenuation set on each channel; a channel takes it when it
  // gets a buffer.
  std::array<int32_t, kSoundChannelCount> channelAttenuation{};

  bool missingSoundIgnored = false;      // `nodv`
  bool soundDeviceRequested = false;     // `dsound`: the device is to be opened
  bool musicSliderRemoved = false;       // `delbgmvol`: the volume dialog has no BGM slider
  std::vector<ByteString> soundPlugins;  // "library|extension", in registration order

  std::array<ByteString, 2> clickSounds;   // click wait, page wait
  std::array<ByteString, 3> choiceSounds;  // choices appear, hovered choice changes, click
  // Right-click menu: open, cancel, hover change, click, then the three
  // sounds of the yes/no box.
  std::array<ByteString, 7> menuSounds;
  ByteString lookbackSound;  // a page turn of the lookback view
};

}  // namespace velmora
