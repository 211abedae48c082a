// WAV and its compressed forms (ADPCM, u-law, a-law, GSM...) through
// libsndfile, reading from memory through its virtual I/O.
#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/decoders.h"

namespace velmora::platform {
namespace {

// The view does not own the bytes. Seek and Read keep `position` between 0 and the size, so the
// count left in Read is never negative.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR) target += file->position;
  if (whence == SEEK_END) target += size;
  // A target outside the file is clamped, not refused: in 100 bytes, 20 past the end lands on 100,
  // and the returned position says so.
  file->position = std::clamp<sf_count_t>(target, 0, size);
  return file->position;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t left = static_cast<sf_count_t>(file->bytes.size()) - file->position;
  const sf_count_t taken = std::clamp<sf_count_t>(count, 0, left);
  std::memcpy(out, file->bytes.data() + file->position, static_cast<size_t>(taken));
  file->position += taken;
  return taken;
}

// The file is opened with SFM_READ; this only fills the callback table.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

std::optional<PcmSound> DecodeWithSndfile(std::string_view bytes) {
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  MemoryFile file{bytes};
  SF_INFO info{};
  // The handle keeps a pointer to `file`, so it has to be closed before `file` goes out of scope.
  SNDFILE* handle = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!handle) return std::nullopt;
  if (info.channels <= 0 || info.samplerate <= 0) {
    sf_close(handle);
    return std::nullopt;
  }
  PcmSound sound;
  sound.rate = info.samplerate;
  sound.channels = std::min(info.channels, 2);
  // sf_readf_short counts frames, not samples, so the block needs room for every source channel.
  // With six channels it holds 24576 samples, of which AppendFrames keeps 8192.
  std::vector<int16_t> block(static_cast<size_t>(4096 * info.channels));
  while (sound.samples.size() < kMaxDecodedSamples) {
    const sf_count_t frames = sf_readf_short(handle, block.data(), 4096);
    if (frames <= 0) break;
    AppendFrames(sound, block.data(), static_cast<size_t>(frames), info.channels);
  }
  sf_close(handle);
  return sound;
}

}  // namespace velmora::platform
