#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

namespace velmora::platform {
namespace {

// About 11 ms at 48 kHz: short enough that a sound starts promptly, long
// enough that a busy machine does not starve the device.
constexpr Uint16 kBufferFrames = 512;

}  // namespace

bool SdlAudioDevice::Open(Mixer& mixer, WavWriter* recorder) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  mixer_ = &mixer;
  recorder_ = recorder;
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.OutputRate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the card takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  bufferFrames_ = obtained.samples;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(user);
  auto* frames = reinterpret_cast<int16_t*>(stream);
  const size_t count = static_cast<size_t>(bytes) / 4;
  self->mixer_->Mix(frames, count);
  if (self->recorder_) self->recorder_->Append(frames, count);
}

}  // namespace velmora::platform
