// Ogg Vorbis through libvorbisfile, reading from memory.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/decoders.h"

namespace velmora::platform {
namespace {

struct MemoryFile {
  std::string_view bytes;
  size_t position = 0;
};

size_t Read(void* out, size_t size, size_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  if (size == 0) return 0;
  const size_t taken = std::min(count, (file->bytes.size() - file->position) / size);
  std::memcpy(out, file->bytes.data() + file->position, taken * size);
  file->position += taken * size;
  return taken;
}

int Seek(void* user, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(user);
  ogg_int64_t target = offset;
  if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(file->position);
  if (whence == SEEK_END) target += static_cast<ogg_int64_t>(file->bytes.size());
  if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes.size())) return -1;
  file->position = static_cast<size_t>(target);
  return 0;
}

long Tell(void* user) { return static_cast<long>(static_cast<MemoryFile*>(user)->position); }

}  // namespace

std::optional<PcmSound> DecodeVorbis(std::string_view bytes) {
  MemoryFile file{bytes};
  OggVorbis_File vorbis;
  const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
  if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&vorbis, -1);
  if (!info || info->channels <= 0 || info->rate <= 0) {
    ov_clear(&vorbis);
    return std::nullopt;
  }
  PcmSound sound;
  sound.rate = static_cast<int>(info->rate);
  sound.channels = info->channels;
  char block[16384];
  int section = 0;
  for (;;) {
    const long got = ov_read(&vorbis, block, sizeof block, 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got <= 0) break;
    const size_t samples = static_cast<size_t>(got) / 2;
    const size_t at = sound.samples.size();
    sound.samples.resize(at + samples);
    std::memcpy(sound.samples.data() + at, block, samples * 2);
    if (sound.samples.size() > kMaxDecodedSamples * 3) break;
  }
  ov_clear(&vorbis);
  sound.samples.resize(sound.samples.size() - sound.samples.size() % static_cast<size_t>(sound.channels));
  KeepTwoChannels(sound, sound.channels);
  if (sound.samples.size() > kMaxDecodedSamples) sound.samples.resize(kMaxDecodedSamples);
  return sound;
}

}  // namespace velmora::platform
