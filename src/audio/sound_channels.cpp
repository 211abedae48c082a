/*
 * Loads, starts and stops sounds by channel number. A play stops the channel, opens the file
 * through the library or a plug-in, sets the volume and then starts it; LoadSoundFile followed by
 * PlayChannel does the same in two calls. The looping and playing arrays record what was started,
 * while IsChannelPlaying asks the library and the mixer. The loopbgm functions bypass the library
 * and work on voices 200 and 201.
 */
#include "audio/sound_channels.h"

#include "audio/sound_library.h"
#include "audio/sound_plugins.h"
#include "audio/sound_source.h"
#include "startup/engine_state.h"
#include "startup/file_extension.h"

namespace velmora {
namespace {

// Channel 0 follows the voice volume and the rest the sound-effect volume, so system sounds on
// channel 10 count as effects.
int32_t ChannelVolume(const EngineState& state, int channel) {
  return AttenuationMillibels(channel == kVoiceChannel ? state.audio.voiceAttenuation
                                                       : state.audio.soundEffectAttenuation);
}

bool SoundsSilenced(const EngineState& state) { return !state.sound.soundOn || SkipDropsSounds(state); }

bool LoadTolerated(const EngineState& state) {
  return state.audio.missingSoundIgnored || state.defineSettings.noLoadError;
}

// Opens the sound on the channel in the library; what the library cannot
// read and is not of the engine's own extensions goes to the sound plug-in
// of its extension. A file found nowhere, or of an extension no plug-in
// takes, is the load error (reported with the name as the script wrote it).
bool OpenChannelSound(EngineState& state, int channel, const ByteString& file, const ByteString& written,
                      bool tolerated, std::initializer_list<std::string_view> ownExtensions) {
  switch (OpenSoundInLibrary(state, channel, file)) {
    case SoundOpen::Opened:
      return true;
    case SoundOpen::Missing:
      ReportMissingSound(file, tolerated);
      return false;
    case SoundOpen::Failed:
      break;
  }
  if (!state.sound.deviceAvailable) return false;  // without a sound card nothing loads
  const ByteString extension = LastExtension(file);
  for (const std::string_view own : ownExtensions) {
    if (extension == own) return false;  // not a sound: nothing plays, no message
  }
  const ExpandedSound expanded = ExpandWithPlugin(state, file, extension, "Velmtmp.wav");
  if (expanded.result == Expansion::NoPlugin) ReportMissingSound(written, tolerated);
  // Expanded bytes go to the library like those of a plain file. A result other than Expanded
  // gives false, and NoPlugin alone is reported here.
  return expanded.result == Expansion::Expanded && LibraryOpen(state.sound, channel, expanded.bytes);
}

// Plays what the channel holds at the voice or sound-effect volume; with a
// loop point it loops back to that point.
void StartChannel(EngineState& state, int channel, bool loop, std::optional<double> loopPoint) {
  AudioState& audio = state.sound;
  LibraryVolume(audio, channel, ChannelVolume(state, channel));
  if (loopPoint)
    LibraryPlay2(audio, channel, *loopPoint);
  else
    LibraryPlay(audio, channel, loop);
  // A loop point implies looping even when loop is false, so the flag covers both cases.
  audio.looping[static_cast<size_t>(channel)] = loop || loopPoint.has_value();
  audio.playing[static_cast<size_t>(channel)] = true;
}

}  // namespace

// For example, 40 gives -1000, which is 10 dB down; values above 100 are silent too.
int32_t AttenuationMillibels(int32_t attenuation) {
  return attenuation >= 100 ? platform::kSilentMillibels : -25 * attenuation;
}

bool PlaySoundFile(EngineState& state, int channel, const ByteString& name, bool loop) {
  std::lock_guard guard(state.sound.lock);
  StopChannel(state, channel);
  // Nothing to play is no failure, so the result is true; the old sound has already been stopped
  // by then.
  if (name.empty() || SoundsSilenced(state)) return true;
  ByteString file = name;
  std::optional<double> loopPoint;
  if (name.starts_with('(')) {
    const auto split = SplitLoopPoint(name);
    if (!split) return false;
    loopPoint = ReadLoopPoint(split->pointText);
    file = split->file;
  }
  if (!OpenChannelSound(state, channel, file, name, LoadTolerated(state), {"wav", "ogg"})) return false;
  StartChannel(state, channel, loop, loopPoint);
  return true;
}

// Takes the name whole, without looking for a loop point, and passes false for tolerated whatever
// the settings say. The playing flag stays false until PlayChannel starts the sound, which also
// sets the volume in force at that moment.
bool LoadSoundFile(EngineState& state, int channel, const ByteString& name) {
  std::lock_guard guard(state.sound.lock);
  StopChannel(state, channel);
  if (name.empty() || SoundsSilenced(state)) return true;
  return OpenChannelSound(state, channel, name, name, false, {"wav"});
}

void PlayChannel(EngineState& state, int channel, bool loop) {
  std::lock_guard guard(state.sound.lock);
  StartChannel(state, channel, loop, std::nullopt);
}

void StopChannel(EngineState& state, int channel) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  LibraryClose(audio, channel);
  audio.playing[static_cast<size_t>(channel)] = false;
}

bool IsChannelPlaying(EngineState& state, int channel) {
  const AudioState& audio = state.sound;
  // A looping sound on the voice channel therefore does not lower the music in DuckMusicForVoice.
  return LibraryIsPlaying(audio, channel) && !audio.mixer->IsLooping(channel);
}

void PlaySystemSound(EngineState& state, const ByteString& name, bool loop) {
  PlaySoundFile(state, kSystemSoundChannel, name, loop);
}

// Channel 198 maps to voice 200; 199, like any other number, maps to 201.
int LoopVoice(int channel) { return channel == kLoopIntroChannel ? kLoopIntroVoice : kLoopPartVoice; }

bool LoadLoopChannel(EngineState& state, int channel, std::string_view bytes) {
  FreeLoopChannel(state, channel);
  return LoadVoice(state.sound, LoopVoice(channel), bytes);
}

void FreeLoopChannel(EngineState& state, int channel) { state.sound.mixer->Release(LoopVoice(channel)); }

void SetChannelAttenuation(EngineState& state, int channel, int32_t attenuation) {
  // The value is stored for whatever channel is given, but just the two loopbgm channels pass it
  // on to the mixer here.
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
  // Starts at 1 to leave the voice alone and includes lastChannel, so 9 covers channels 1 to 9.
  for (int channel = kVoiceChannel + 1; channel <= lastChannel; ++channel) {
    LibraryVolume(state.sound, channel, millibels);
  }
}

bool SkipDropsSounds(const EngineState& state) { return state.text.skipMode && !state.defineSettings.waveDemo; }

}  // namespace velmora
