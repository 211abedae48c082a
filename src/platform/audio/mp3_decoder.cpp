// MPEG audio (MP3) through libmpg123, fed from memory.
#include <mpg123.h>

#include <cstring>

#include "platform/audio/decoders.h"

namespace velmora::platform {

std::optional<PcmSound> DecodeMp3(std::string_view bytes) {
  int error = MPG123_OK;
  mpg123_handle* handle = mpg123_new(nullptr, &error);
  if (!handle) return std::nullopt;
  mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Clears every output format first, so that the loop below leaves only signed 16-bit samples,
  // which the copy into `sound.samples` relies on.
  mpg123_format_none(handle);
  for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
    mpg123_format(handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  }
  PcmSound sound;
  // The whole file is fed at once. When it runs out, mpg123_read returns MPG123_NEED_MORE, which
  // ends the loop below just as an error does, and the samples decoded so far are kept.
  if (mpg123_open_feed(handle) != MPG123_OK ||
      mpg123_feed(handle, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK) {
    mpg123_delete(handle);
    return std::nullopt;
  }
  unsigned char block[16384];
  for (;;) {
    size_t got = 0;
    const int result = mpg123_read(handle, block, sizeof block, &got);
    if (result == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0;
      int encoding = 0;
      mpg123_getformat(handle, &rate, &channels, &encoding);
      // A stream that changes its format midway keeps the first one.
      if (sound.rate == 0) {
        sound.rate = static_cast<int>(rate);
        sound.channels = channels;
      }
    }
    if (got > 0 && sound.channels > 0) {
      const size_t at = sound.samples.size();
      sound.samples.resize(at + got / 2);
      std::memcpy(sound.samples.data() + at, block, got / 2 * 2);
    }
    if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    // Tested after the block is stored, so the sound can pass the limit by up to one block, 8192
    // samples.
    if (sound.samples.size() > kMaxDecodedSamples) break;
  }
  mpg123_delete(handle);
  if (sound.channels <= 0) return std::nullopt;
  // Cuts a trailing partial frame: 7 stereo samples become 7 - 7 % 2 = 6.
  sound.samples.resize(sound.samples.size() - sound.samples.size() % static_cast<size_t>(sound.channels));
  return sound;
}

}  // namespace velmora::platform
