#include "audio/audio_define_commands.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

int32_t ReadAttenuation(EngineState& state) {
  const int32_t volume = ReadNumber(state);
  if (volume < 0 || volume > 100) Fail("エラー", "ボリュームは０～１００です。");
  return 100 - volume;
}

void SetChannels(AudioSettings& audio, int first, int last, int32_t attenuation) {
  for (int channel = first; channel <= last; ++channel)
    audio.channelAttenuation[static_cast<size_t>(channel)] = attenuation;
}

void DefVoiceVol(EngineState& state) {
  AudioSettings& audio = state.audio;
  audio.voiceAttenuation = ReadAttenuation(state);
  SetChannels(audio, kVoiceChannel, kVoiceChannel, audio.voiceAttenuation);
}

// Unlike sevol it reaches the two loopbgm channels too.
void DefSeVol(EngineState& state) {
  AudioSettings& audio = state.audio;
  audio.soundEffectAttenuation = ReadAttenuation(state);
  SetChannels(audio, kVoiceChannel + 1, kSoundChannelCount - 1, audio.soundEffectAttenuation);
}

// defmp3vol and defbgmvol: the music volume, also the base ducking returns to.
void DefMusicVol(EngineState& state) {
  AudioSettings& audio = state.audio;
  audio.musicAttenuation = ReadAttenuation(state);
  audio.baseMusicAttenuation = audio.musicAttenuation;
}

template <bool AudioSettings::*kSetting>
void SwitchOn(EngineState& state) {
  state.audio.*kSetting = true;
}

// Registrations past the table's 50 are read and dropped.
void SoundPressPlgin(EngineState& state) {
  ByteString entry;
  ReadString(state, entry);
  if (state.audio.soundPlugins.size() < kMaxSoundPlugins) state.audio.soundPlugins.push_back(std::move(entry));
}

template <size_t kCount>
void ReadSoundNames(EngineState& state, std::array<ByteString, kCount>& names) {
  for (size_t i = 0; i < kCount; ++i) {
    if (i > 0) ExpectComma(state.script);
    ReadString(state, names[i]);
  }
}

void ClickVoice(EngineState& state) { ReadSoundNames(state, state.audio.clickSounds); }
void SelectVoice(EngineState& state) { ReadSoundNames(state, state.audio.choiceSounds); }
void MenuSelectVoice(EngineState& state) { ReadSoundNames(state, state.audio.menuSounds); }
void LookbackVoice(EngineState& state) { ReadString(state, state.audio.lookbackSound); }

constexpr CommandRow kCommands[] = {
    {"defvoicevol", DefVoiceVol},
    {"defsevol", DefSeVol},
    {"defmp3vol", DefMusicVol},
    {"defbgmvol", DefMusicVol},
    {"nodv", SwitchOn<&AudioSettings::missingSoundIgnored>},
    {"dsound", SwitchOn<&AudioSettings::soundDeviceRequested>},
    {"delbgmvol", SwitchOn<&AudioSettings::musicSliderRemoved>},
    {"soundpressplgin", SoundPressPlgin},
    {"clickvoice", ClickVoice},
    {"selectvoice", SelectVoice},
    {"menuselectvoice", MenuSelectVoice},
    {"lookbackvoice", LookbackVoice},
};

}  // namespace

std::span<const CommandRow> AudioDefineCommands() { return kCommands; }

}  // namespace velmora
