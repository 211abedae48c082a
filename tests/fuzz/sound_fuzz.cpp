// Fuzz target: arbitrary bytes as a sound file (WAV and its compressed forms,
// Ogg Vorbis, MP3, MIDI). A decoded sound has a rate, one or two channels and
// whole frames within the decoders' bound.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/sound_decoder.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto sound = velmora::platform::DecodeSound({reinterpret_cast<const char*>(data), size});
  if (sound) {
    Check(sound->rate > 0);
    Check(sound->channels == 1 || sound->channels == 2);
    Check(sound->samples.size() % static_cast<size_t>(sound->channels) == 0);
    Check(sound->Frames() > 0 && sound->samples.size() <= size_t{48000} * 2 * 60 * 20);
  }
  return 0;
}
