/*
 * Picks a decoder by the first bytes and passes on only a result that can be played. Ogg and MIDI
 * data go to the background variants when a background decoder is given; the other formats ignore
 * it. AppendFrames gives decoders a common way down to two channels.
 */
#include "platform/audio/sound_decoder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/audio/decoders.h"

namespace velmora::platform {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// An MPEG audio stream starts with ID3 tags or with a frame sync word.
bool LooksLikeMpegAudio(std::string_view bytes) {
  if (StartsWith(bytes, "ID3")) return true;
  // The sync is eleven set bits, the first byte and the top three of the second: FF FB passes,
  // since FB & E0 is E0.
  return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && (static_cast<uint8_t>(bytes[1]) & 0xE0) == 0xE0;
}

bool Playable(const std::optional<PcmSound>& sound) {
  // A growing sound may have no frame ready yet, so it counts as playable until it is complete.
  return sound && sound->rate > 0 && (sound->Frames() > 0 || !sound->Complete());
}

}  // namespace

std::optional<PcmSound> DecodeSound(std::string_view bytes, BackgroundDecoder* background) {
  std::optional<PcmSound> sound;
  if (StartsWith(bytes, "OggS")) {
    sound = background ? DecodeVorbisInBackground(bytes, *background) : DecodeVorbis(bytes);
  } else if (StartsWith(bytes, "MThd")) {
    sound = background ? RenderMidiInBackground(bytes, *background) : RenderMidi(bytes);
  } else if (LooksLikeMpegAudio(bytes)) {
    sound = DecodeMp3(bytes);
  } else {
    sound = DecodeWithSndfile(bytes);
    // What the strict reader refuses may still be a WAV whose tags are found.
    if (!Playable(sound)) sound = DecodeSearchedWav(bytes);
  }
  return Playable(sound) ? sound : std::nullopt;
}

void AppendFrames(PcmSound& sound, const int16_t* samples, size_t frames, int channels) {
  if (channels <= 2) {
    sound.samples.insert(sound.samples.end(), samples, samples + frames * static_cast<size_t>(channels));
    return;
  }
  // Keeps the first two channels and drops the rest unmixed: with six channels, frame 1 gives
  // samples 6 and 7.
  for (size_t i = 0; i < frames; ++i) {
    sound.samples.push_back(samples[i * static_cast<size_t>(channels)]);
    sound.samples.push_back(samples[i * static_cast<size_t>(channels) + 1]);
  }
}

std::string SoundfontPath() {
  if (const char* chosen = std::getenv("VELMORA_SOUNDFONT"); chosen && *chosen) return chosen;
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
    // With an error code, a failed lookup counts as absent instead of throwing.
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
  }
  return {};
}

}  // namespace velmora::platform
