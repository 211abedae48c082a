// The decoders behind DecodeSound, one per library.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/audio/pcm_sound.h"

namespace velmora::platform {

// Decoded sounds are bounded so that a damaged or hostile file cannot take
// all memory: twenty minutes of stereo at 48 kHz.
constexpr size_t kMaxDecodedSamples = size_t{48000} * 2 * 60 * 20;

std::optional<PcmSound> DecodeWithSndfile(std::string_view bytes);
std::optional<PcmSound> DecodeVorbis(std::string_view bytes);
std::optional<PcmSound> DecodeMp3(std::string_view bytes);
std::optional<PcmSound> RenderMidi(std::string_view bytes);

// Keeps the first two channels of interleaved samples of `channels` channels.
void KeepTwoChannels(PcmSound& sound, int channels);

}  // namespace velmora::platform
