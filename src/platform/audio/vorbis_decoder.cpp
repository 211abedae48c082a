// Ogg Vorbis through libvorbisfile, reading from memory.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/decoders.h"
#include "platform/audio/growing_sound.h"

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

// One Ogg Vorbis stream, decoded a stretch at a time into at most two
// channels. It holds its own copy of the file's bytes.
class VorbisStream {
 public:
  static constexpr size_t kBlockFrames = 4096;  // decoded a call at the most

  explicit VorbisStream(std::string_view bytes) : bytes_(bytes), file_{bytes_} {}
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;
  ~VorbisStream() {
    if (open_) ov_clear(&vorbis_);
  }

  bool Open() {
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    open_ = ov_open_callbacks(&file_, &vorbis_, nullptr, 0, callbacks) == 0;
    if (!open_) return false;
    const vorbis_info* info = ov_info(&vorbis_, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) return false;
    rate_ = static_cast<int>(info->rate);
    sourceChannels_ = info->channels;
    block_.resize(kBlockFrames * static_cast<size_t>(sourceChannels_));
    return true;
  }
  int Rate() const { return rate_; }
  int Channels() const { return std::min(sourceChannels_, 2); }
  // The stream's length as its pages tell it; nothing when they do not.
  std::optional<size_t> Frames() {
    const ogg_int64_t total = ov_pcm_total(&vorbis_, -1);
    return total > 0 ? std::optional<size_t>(static_cast<size_t>(total)) : std::nullopt;
  }

  // Decodes up to `maxFrames` frames at `out`; 0 at the end. ov_read gives
  // whole frames of the current section; a later section of another channel
  // count ends the sound.
  size_t Decode(int16_t* out, size_t maxFrames) {
    const size_t frames = std::min(maxFrames, kBlockFrames);
    int section = 0;
    for (;;) {
      const long got = ov_read(&vorbis_, reinterpret_cast<char*>(block_.data()),
                               static_cast<int>(frames * static_cast<size_t>(sourceChannels_) * 2), 0, 2, 1, &section);
      if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
      if (got <= 0) return 0;
      const vorbis_info* now = ov_info(&vorbis_, section);
      if (!now || now->channels != sourceChannels_) return 0;
      const size_t decoded = static_cast<size_t>(got) / 2 / static_cast<size_t>(sourceChannels_);
      const size_t kept = static_cast<size_t>(Channels());
      for (size_t i = 0; i < decoded; ++i) {
        for (size_t c = 0; c < kept; ++c) out[i * kept + c] = block_[i * static_cast<size_t>(sourceChannels_) + c];
      }
      return decoded;
    }
  }

 private:
  std::string bytes_;
  MemoryFile file_;
  OggVorbis_File vorbis_{};
  bool open_ = false;
  int rate_ = 0;
  int sourceChannels_ = 0;
  std::vector<int16_t> block_;
};

// A second and a half is decoded before a stream plays in the background.
constexpr double kLeadSeconds = 1.5;

}  // namespace

std::optional<PcmSound> DecodeVorbis(std::string_view bytes) {
  VorbisStream stream(bytes);
  if (!stream.Open()) return std::nullopt;
  PcmSound sound;
  sound.rate = stream.Rate();
  sound.channels = stream.Channels();
  const auto decode = [&stream](int16_t* out, size_t maxFrames) { return stream.Decode(out, maxFrames); };
  sound.samples = ProduceWhole(decode, sound.channels, kMaxDecodedSamples / static_cast<size_t>(sound.channels),
                               VorbisStream::kBlockFrames);
  return sound;
}

std::optional<PcmSound> DecodeVorbisInBackground(std::string_view bytes, BackgroundDecoder& background) {
  auto stream = std::make_shared<VorbisStream>(bytes);
  if (!stream->Open()) return std::nullopt;
  const auto frames = stream->Frames();
  if (!frames) return DecodeVorbis(bytes);  // a length only the whole decode tells
  PcmSound sound;
  sound.rate = stream->Rate();
  sound.channels = stream->Channels();
  const size_t capacity = std::min(*frames, kMaxDecodedSamples / 2);
  const auto lead = static_cast<size_t>(kLeadSeconds * sound.rate);
  auto decode = [stream](int16_t* out, size_t maxFrames) { return stream->Decode(out, maxFrames); };
  sound.growing = GrowSound(decode, sound.channels, capacity, lead, background);
  return sound;
}

}  // namespace velmora::platform
