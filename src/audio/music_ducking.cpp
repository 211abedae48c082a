/*
 * Compares the current music level with its base and moves it at most one step per call, down or
 * up depending on whether the voice channel is playing.
 */
#include "audio/music_ducking.h"

#include "audio/music_player.h"
#include "audio/sound_channels.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr uint32_t kStepIntervalMs = 9;
constexpr int32_t kStep = 2;

}  // namespace

void DuckMusicForVoice(EngineState& state) {
  AudioState& audio = state.sound;
  if (audio.fadeRunning) return;
  const uint32_t now = state.platform->Now();
  if (now - audio.lastDuckingStepMs < kStepIntervalMs) return;
  const int32_t base = state.audio.baseMusicAttenuation;
  const int32_t baseVolume = 100 - base;
  int32_t attenuation = state.audio.musicAttenuation;
  if (IsChannelPlaying(state, kVoiceChannel)) {
    if (100 - attenuation <= baseVolume / 2) return;
    attenuation += kStep;
    // Catches overshoot at very low volumes: with base 99 the volume is 1, the step gives
    // attenuation 101, and the result becomes 100.
    if (100 - attenuation < baseVolume / 4) attenuation = 100 - baseVolume / 2;
  } else {
    if (attenuation == base) return;
    // The limit absorbs odd distances: from 22 with base 21 the step gives 20 and is held at 21.
    attenuation = std::max(attenuation - kStep, base);
  }
  ApplyMusicAttenuation(state, attenuation);
  audio.lastDuckingStepMs = now;
}

}  // namespace velmora
