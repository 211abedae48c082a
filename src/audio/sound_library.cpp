/*
 * Turns the library's channel calls into calls on the shared mixer, using the channel number
 * unchanged as the voice number. Opening decodes the bytes first and gives the mixer a finished
 * sound; the other calls go straight through.
 */
#include "audio/sound_library.h"

#include <cmath>

#include "audio/audio_state.h"
#include "platform/audio/sound_decoder.h"

namespace velmora {

// A failure returns before the mixer is touched, so whatever the voice held stays loaded.
bool LoadVoice(AudioState& audio, int voice, std::string_view bytes) {
  if (!audio.deviceAvailable) return false;
  auto sound = platform::DecodeSound(bytes, audio.onVirtualClock ? nullptr : &audio.backgroundDecoder);
  if (!sound) return false;
  audio.mixer->Load(voice, std::make_shared<const platform::PcmSound>(std::move(*sound)));
  return true;
}

bool LibraryOpen(AudioState& audio, int channel, std::string_view bytes) {
  // Released first, so a failed decode leaves the channel empty, not with its old sound.
  LibraryClose(audio, channel);
  return LoadVoice(audio, channel, bytes);
}

void LibraryPlay(AudioState& audio, int channel, bool loop) { audio.mixer->Start(channel, loop); }

void LibraryPlay2(AudioState& audio, int channel, double loopPointSeconds) {
  // The loop point is a time, so it means the same place whatever the rate.
  const double frames = loopPointSeconds * double(audio.mixer->SourceRate(channel));
  // Rounded to the nearest frame: 1.5 s at 44100 Hz is frame 66150.
  audio.mixer->Start(channel, true, frames > 0 ? static_cast<uint64_t>(std::llround(frames)) : 0);
}

void LibraryClose(AudioState& audio, int channel) { audio.mixer->Release(channel); }

bool LibraryIsPlaying(const AudioState& audio, int channel) { return audio.mixer->IsPlaying(channel); }

void LibraryVolume(AudioState& audio, int channel, int32_t millibels) { audio.mixer->SetVolume(channel, millibels); }

int32_t LibraryCurrentVolume(const AudioState& audio, int channel) { return audio.mixer->Volume(channel); }

void LibraryFade(AudioState& audio, int channel, int32_t from, int32_t to, int32_t ms, bool closeAtEnd) {
  // A cast of -1 would give over 49 days, so negative times become 0.
  audio.mixer->Fade(channel, from, to, ms > 0 ? static_cast<uint32_t>(ms) : 0, closeAtEnd);
}

}  // namespace velmora
