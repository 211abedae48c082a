// The 200 sound channels: 0 the voice, 1-197 sound effects (10 also the
// system sounds), 198 and 199 the intro and loop of `loopbgm`. Every channel
// plays through the engine's sound library; `loopbgm` loads its two parts
// into channels of its own beside them.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// A script attenuation as hundredths of a decibel: -10000 for 100, else -25 each.
int32_t AttenuationMillibels(int32_t attenuation);

// `dwave` and `dwaveloop`: stops the channel, then plays the file. False
// when nothing could be loaded.
bool PlaySoundFile(EngineState& state, int channel, const ByteString& name, bool loop);
// `dwaveload`: stops the channel and loads the file without playing it.
bool LoadSoundFile(EngineState& state, int channel, const ByteString& name);
void PlayChannel(EngineState& state, int channel, bool loop);
void StopChannel(EngineState& state, int channel);
// True while a non-looping sound plays on the channel.
bool IsChannelPlaying(EngineState& state, int channel);
// Click, choice and menu sounds, on channel 10.
void PlaySystemSound(EngineState& state, const ByteString& name, bool loop);

// The two channels of `loopbgm` (198, 199), loaded whatever the library holds.
bool LoadLoopChannel(EngineState& state, int channel, std::string_view bytes);
void FreeLoopChannel(EngineState& state, int channel);
void SetChannelAttenuation(EngineState& state, int channel, int32_t attenuation);
int LoopVoice(int channel);

// The voice and sound-effect volumes applied to their channels.
void ApplyVoiceVolume(EngineState& state);
void ApplySoundEffectVolume(EngineState& state, int lastChannel);

// Whether skip mode drops new sounds (it does unless `mode_wave_demo`).
bool SkipDropsSounds(const EngineState& state);

}  // namespace velmora
