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
  sound.channels = std::min(info->channels, 2);
  const int channels = info->channels;
  // ov_read gives whole frames of the current section; a later section of
  // another channel count ends the sound.
  std::vector<int16_t> block(4096 * static_cast<size_t>(channels));
  int section = 0;
  while (sound.samples.size() < kMaxDecodedSamples) {
    const long got =
        ov_read(&vorbis, reinterpret_cast<char*>(block.data()), static_cast<int>(block.size() * 2), 0, 2, 1, &section);
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got <= 0) break;
    const vorbis_info* now = ov_info(&vorbis, section);
    if (!now || now->channels != channels) break;
    AppendFrames(sound, block.data(), static_cast<size_t>(got) / 2 / static_cast<size_t>(channels), channels);
  }
  ov_clear(&vorbis);
  return sound;
}

}  // namespace velmora::platform
