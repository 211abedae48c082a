// The sound card: an SDL audio device whose callback pulls the mixer (and
// hands the same samples to the --audio-out writer). The callback takes only
// the mixer's own short lock.
#pragma once

#include <cstdint>

#include "platform/audio/mixer.h"
#include "platform/audio/wav_writer.h"

namespace velmora::platform {

class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
  ~SdlAudioDevice() { Close(); }

  // Opens the default output at the mixer's rate, 16-bit stereo, and starts
  // pulling. False when there is no device to open.
  bool Open(Mixer& mixer, WavWriter* recorder);
  void Close();
  // Frames the device asks for at a time.
  int BufferFrames() const { return bufferFrames_; }

 private:
  static void Callback(void* user, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  int bufferFrames_ = 0;
  Mixer* mixer_ = nullptr;
  WavWriter* recorder_ = nullptr;
};

}  // namespace velmora::platform
