/*
 * Sets and reports the volumes of the voice, the sound effects, the music and single channels.
 * Scripts use 0 to 100 with 100 the loudest, while the state holds the reverse, an attenuation, so
 * setters and getters both subtract from 100. A single channel's volume goes to the mixer and is
 * not kept in those attenuations.
 */
#include "audio/volume_commands.h"

#include "audio/channel_argument.h"
#include "audio/music_player.h"
#include "audio/sound_channels.h"
#include "audio/sound_library.h"
#include "interp/command_targets.h"

namespace velmora {
namespace {

constexpr int kLastSoundEffectChannel = 197;
constexpr int kLastChannel = kSoundChannelCount - 1;

// A volume of 30 becomes an attenuation of 70; a number outside the range is fatal.
int32_t ReadAttenuation(EngineState& state) {
  const int32_t volume = ReadNumber(state);
  if (volume < 0 || volume > 100) Fail("エラー", "ボリュームは０～１００です。");
  return 100 - volume;
}

void VoiceVol(EngineState& state) {
  // Stored before the apply call, which is given only the state and no level.
  state.audio.voiceAttenuation = ReadAttenuation(state);
  ApplyVoiceVolume(state);
}

// sevol leaves the two loopbgm channels alone; defsevol reaches them.
template <int kLast>
void SeVol(EngineState& state) {
  state.audio.soundEffectAttenuation = ReadAttenuation(state);
  ApplySoundEffectVolume(state, kLast);
}

void MusicVol(EngineState& state) {
  const int32_t attenuation = ReadAttenuation(state);
  std::lock_guard guard(state.sound.lock);  // the service's ducking moves the music too
  ApplyMusicAttenuation(state, attenuation);
  state.audio.musicAttenuation = attenuation;
  // The base level is set along with the current one, so a new volume replaces both; getbgmvol
  // reports the current one.
  state.audio.baseMusicAttenuation = attenuation;
}

// A channel's own volume lasts until it is played again.
void ChVol(EngineState& state) {
  const int channel = ReadChannel(state);
  ExpectComma(state.script);
  const int32_t volume = ReadNumber(state);
  // -1 is a request to stop, not a volume, and must be caught before the formula.
  if (volume == -1) {
    StopChannel(state, channel);
    return;
  }
  std::lock_guard guard(state.sound.lock);
  // Linear in hundredths of a decibel: 100 gives 0, 50 gives -1250 and 1 gives -2475. The formula
  // would leave 0 at -25 dB, still audible, so 0 gets the silent level instead.
  LibraryVolume(state.sound, channel, volume == 0 ? platform::kSilentMillibels : 25 * volume - 2500);
}

void GetVoiceVol(EngineState& state) {
  const int n = ReadNumericTarget(state, "getvoicevolの第一引数は数字変数です。");
  NumericVariable(state, n) = 100 - state.audio.voiceAttenuation;
}

void GetSeVol(EngineState& state) {
  const int n = ReadNumericTarget(state, "getsevolの第一引数は数字変数です。");
  NumericVariable(state, n) = 100 - state.audio.soundEffectAttenuation;
}

// The volume music plays at now: lowered while a voice plays over it.
void GetMusicVol(EngineState& state) {
  const int n = ReadNumericTarget(state, "getbgmvolの第一引数は数字変数です。");
  std::lock_guard guard(state.sound.lock);
  NumericVariable(state, n) = 100 - state.audio.musicAttenuation;
}

// Reads nothing from the script, so `voltest` takes no arguments.
void Nothing(EngineState&) {}

constexpr CommandRow kCommands[] = {
    {"voicevol", VoiceVol},
    {"defvoicevol", VoiceVol},
    {"sevol", SeVol<kLastSoundEffectChannel>},
    {"defsevol", SeVol<kLastChannel>},
    {"mp3vol", MusicVol},
    {"bgmvol", MusicVol},
    {"defmp3vol", MusicVol},
    {"defbgmvol", MusicVol},
    {"chvol", ChVol},
    {"getvoicevol", GetVoiceVol},
    {"getsevol", GetSeVol},
    {"getmp3vol", GetMusicVol},
    {"getbgmvol", GetMusicVol},
    {"voltest", Nothing},
};

}  // namespace

std::span<const CommandRow> VolumeCommands() { return kCommands; }

}  // namespace velmora
