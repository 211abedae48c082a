// The decoders behind DecodeSound, one per library.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/audio/background_decoder.h"
#include "platform/audio/pcm_sound.h"

namespace velmora::platform {

// Decoded sounds are bounded so that a damaged or hostile file cannot take
// all memory: twenty minutes of stereo at 48 kHz.
constexpr size_t kMaxDecodedSamples = size_t{48000} * 2 * 60 * 20;

std::optional<PcmSound> DecodeWithSndfile(std::string_view bytes);
// PCM WAV found by searching for its "fmt " and "data" tags.
std::optional<PcmSound> DecodeSearchedWav(std::string_view bytes);
std::optional<PcmSound> DecodeVorbis(std::string_view bytes);
// The first stretch decoded at once, the rest by a thread of `background`.
std::optional<PcmSound> DecodeVorbisInBackground(std::string_view bytes, BackgroundDecoder& background);
std::optional<PcmSound> DecodeMp3(std::string_view bytes);
std::optional<PcmSound> RenderMidi(std::string_view bytes);
// The first second rendered at once, the rest by a thread of `background`.
std::optional<PcmSound> RenderMidiInBackground(std::string_view bytes, BackgroundDecoder& background);

// Appends interleaved samples of `channels` channels to the sound, keeping
// the first two channels only.
void AppendFrames(PcmSound& sound, const int16_t* samples, size_t frames, int channels);

}  // namespace velmora::platform
