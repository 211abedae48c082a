// The engine's own sound library, in the place of the optional outside Ogg
// sound library: channels 0-199, each opened from the bytes of a sound file
// (a loose file, or an entry read from its archive without extracting it),
// then played, looped from a loop point, faded and closed. Every format the
// decoders know plays on every channel.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

struct AudioState;

// True when the bytes are a sound, ready on the channel.
bool LibraryOpen(AudioState& audio, int channel, std::string_view bytes);
void LibraryPlay(AudioState& audio, int channel, bool loop);
// Plays looping; every pass after the first starts `loopPointSeconds` in.
void LibraryPlay2(AudioState& audio, int channel, double loopPointSeconds);
void LibraryClose(AudioState& audio, int channel);
bool LibraryIsPlaying(const AudioState& audio, int channel);
// Hundredths of a decibel, 0 to -10000.
void LibraryVolume(AudioState& audio, int channel, int32_t millibels);
// The current volume of the channel, in hundredths of a decibel.
int32_t LibraryCurrentVolume(const AudioState& audio, int channel);
void LibraryFade(AudioState& audio, int channel, int32_t from, int32_t to, int32_t ms, bool closeAtEnd);

// Decodes the bytes into any voice of the mixer; false when they are no sound.
bool LoadVoice(AudioState& audio, int voice, std::string_view bytes);

}  // namespace velmora
