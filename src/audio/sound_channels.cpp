#include "audio/sound_channels.h"

#include "audio/sound_library.h"
#include "audio/sound_source.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

int32_t ChannelVolume(const EngineState& state, int channel) {
  return AttenuationMillibels(channel == kVoiceChannel ? state.audio.voiceAttenuation
                                                       : state.audio.soundEffectAttenuation);
}

bool SoundsSilenced(const EngineState& state) { return !state.sound.soundOn || SkipDropsSounds(state); }

bool LoadTolerated(const EngineState& state) {
  return state.audio.missingSoundIgnored || state.defineSettings.noLoadError;
}

}  // namespace

int32_t AttenuationMillibels(int32_t attenuation) {
  return attenuation >= 100 ? platform::kSilentMillibels : -25 * attenuation;
}

bool PlaySoundFile(EngineState& state, int channel, const ByteString& name, bool loop) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  StopChannel(state, channel);
  if (name.empty() || SoundsSilenced(state)) return true;
  ByteString file = name;
  std::optional<double> loopPoint;
  if (name.starts_with('(')) {
    const auto split = SplitLoopPoint(name);
    if (!split) return false;
    loopPoint = ReadLoopPoint(split->pointText);
    file = split->file;
  }
  switch (OpenSoundInLibrary(state, channel, file)) {
    case SoundOpen::Missing:
      ReportMissingSound(file, LoadTolerated(state));
      return true;
    case SoundOpen::Failed: {
      // Only WAV and Ogg files are the engine's to read; another name that
      // no decoder took is reported as the file that cannot be opened.
      const ByteString extension = LastExtension(file);
      if (extension != "wav" && extension != "ogg") ReportMissingSound(name, LoadTolerated(state));
      return false;
    }
    case SoundOpen::Opened:
      break;
  }
  audio.libraryChannel[static_cast<size_t>(channel)] = true;
  LibraryVolume(audio, channel, ChannelVolume(state, channel));
  if (loopPoint) LibraryPlay2(audio, channel, *loopPoint);
  else LibraryPlay(audio, channel, loop);
  audio.looping[static_cast<size_t>(channel)] = loop || loopPoint.has_value();
  audio.playing[static_cast<size_t>(channel)] = true;
  return true;
}

bool LoadSoundFile(EngineState& state, int channel, const ByteString& name) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  StopChannel(state, channel);
  if (name.empty() || SoundsSilenced(state)) return true;
  switch (OpenSoundInLibrary(state, channel, name)) {
    case SoundOpen::Missing:
      ReportMissingSound(name, false);
      return true;
    case SoundOpen::Failed:
      if (LastExtension(name) != "wav") ReportMissingSound(name, false);
      return false;
    case SoundOpen::Opened:
      audio.libraryChannel[static_cast<size_t>(channel)] = true;
      return true;
  }
  return false;
}

void PlayChannel(EngineState& state, int channel, bool loop) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  LibraryVolume(audio, channel, ChannelVolume(state, channel));
  LibraryPlay(audio, channel, loop);
  audio.looping[static_cast<size_t>(channel)] = loop;
  audio.playing[static_cast<size_t>(channel)] = true;
}

void StopChannel(EngineState& state, int channel) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  LibraryClose(audio, channel);
  audio.libraryChannel[static_cast<size_t>(channel)] = false;
  audio.playing[static_cast<size_t>(channel)] = false;
}

bool IsChannelPlaying(EngineState& state, int channel) {
  const AudioState& audio = state.sound;
  return LibraryIsPlaying(audio, channel) && !audio.mixer->IsLooping(channel);
}

void PlaySystemSound(EngineState& state, const ByteString& name, bool loop) {
  PlaySoundFile(state, kSystemSoundChannel, name, loop);
}

int LoopVoice(int channel) { return channel == kLoopIntroChannel ? kLoopIntroVoice : kLoopPartVoice; }

bool LoadLoopChannel(EngineState& state, int channel, std::string_view bytes) {
  FreeLoopChannel(state, channel);
  if (!LoadVoice(state.sound, LoopVoice(channel), bytes)) return false;
  SetChannelAttenuation(state, channel, state.audio.channelAttenuation[static_cast<size_t>(channel)]);
  return true;
}

void FreeLoopChannel(EngineState& state, int channel) { state.sound.mixer->Release(LoopVoice(channel)); }

void SetChannelAttenuation(EngineState& state, int channel, int32_t attenuation) {
  state.audio.channelAttenuation[static_cast<size_t>(channel)] = attenuation;
  if (channel == kLoopIntroChannel || channel == kLoopPartChannel) {
    state.sound.mixer->SetVolume(LoopVoice(channel), AttenuationMillibels(attenuation));
  }
}

void ApplyVoiceVolume(EngineState& state) {
  std::lock_guard guard(state.sound.lock);
  LibraryVolume(state.sound, kVoiceChannel, AttenuationMillibels(state.audio.voiceAttenuation));
}

void ApplySoundEffectVolume(EngineState& state, int lastChannel) {
  std::lock_guard guard(state.sound.lock);
  const int32_t millibels = AttenuationMillibels(state.audio.soundEffectAttenuation);
  for (int channel = kVoiceChannel + 1; channel <= lastChannel; ++channel) {
    LibraryVolume(state.sound, channel, millibels);
  }
}

bool SkipDropsSounds(const EngineState& state) { return state.text.skipMode && !state.defineSettings.waveDemo; }

}  // namespace velmora
