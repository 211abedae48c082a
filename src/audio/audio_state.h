// What plays: the sound channels, the music players and the audio service,
// all on one mixer. The settings the define block and the volume commands
// write live in AudioSettings; this is the playing state.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/background_decoder.h"
#include "platform/audio/mixer.h"
#include "platform/audio/service_thread.h"
#include "platform/audio/wav_writer.h"
#include "startup/byte_string.h"

namespace velmora {

// Mixer voices: the 200 sound channels, then the players that the channels
// do not carry. The intro and loop of `loopbgm` play as sounds of their own,
// beside channels 198 and 199 of the library.
constexpr int kLoopIntroChannel = 198;
constexpr int kLoopPartChannel = 199;
constexpr int kSystemSoundChannel = 10;
constexpr int kLoopIntroVoice = 200;
constexpr int kLoopPartVoice = 201;
constexpr int kMusicStreamVoice = 202;  // the music player outside the library (MP3)
constexpr int kWaveVoice = 203;
constexpr int kMidiVoice = 204;
constexpr int kVoiceCount = 205;
constexpr int kOutputRate = 48000;

enum class LoopPhase : uint8_t { None, Intro, Loop };

struct AudioState {
  AudioState() : mixer(std::make_unique<platform::Mixer>(kOutputRate, kVoiceCount)) {}

  std::unique_ptr<platform::Mixer> mixer;
  // False when no sound card could be opened: loads fail and nothing plays.
  bool deviceAvailable = true;
  // Headless, time is the virtual clock's: the service passes run from it.
  bool onVirtualClock = false;
  platform::WavWriter* recorder = nullptr;  // --audio-out, headless
  // With a window, MIDI pieces finish rendering here while they play;
  // headless they are made whole, so the mix is the same at every run.
  platform::BackgroundDecoder backgroundDecoder;

  // The audio lock: held by the service pass and by every command that
  // touches the channels or the music volume.
  std::recursive_mutex lock;
  platform::ServiceThread serviceThread;
  bool serviceStarted = false;  // by the first game reset
  uint32_t serviceClockMs = 0;  // virtual ms since the last service pass
  uint32_t serviceDueMs = 50;   // virtual ms between the last pass and the next

  // Per channel.
  std::array<bool, 200> looping{};  // the loop flag of the last play
  std::array<bool, 200> playing{};  // played and not yet freed
  bool soundOn = true;              // the menu's sound switch

  // Music player.
  ByteString musicName;
  bool musicLoops = false;
  ByteString loopPointText;
  bool loopPointUsed = false;
  bool musicRestore = false;
  bool musicInLibrary = false;
  int libraryMusicChannel = kLoopPartChannel;
  bool musicStreamPlaying = false;  // the MP3 stream exists
  bool voiceInMusicPlayer = false;
  int32_t musicFadeInMs = 0;
  int32_t musicFadeOutMs = 0;
  bool fadeRunning = false;
  bool musicDownMode = false;      // `bgmdownmode`: music is lowered while the voice plays
  uint32_t lastDuckingStepMs = 0;  // when ducking last moved the music

  // loopbgm.
  ByteString loopIntroName;
  ByteString loopPartName;
  LoopPhase loopPhase = LoopPhase::None;

  // MIDI and wave players.
  ByteString midiName;
  bool midiLoops = false;
  ByteString waveName;
  bool waveLoops = false;
  bool waveIsVoice = false;
};

}  // namespace velmora
