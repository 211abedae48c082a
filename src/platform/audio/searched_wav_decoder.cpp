// WAV files that a strict reader refuses (chunks out of line, sizes that do
// not add up) are still read the way games have long relied on: the bytes
// are searched for "fmt " and then "data", and PCM samples follow.
#include <algorithm>
#include <cstring>

#include "platform/audio/decoders.h"

namespace velmora::platform {
namespace {

constexpr size_t kFormatRecordBytes = 146;
constexpr uint16_t kPcmTag = 1;

uint32_t Le32(const char* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(p[i]);
  return v;
}
uint16_t Le16(const char* p) {
  return static_cast<uint16_t>(static_cast<uint8_t>(p[0]) | static_cast<uint8_t>(p[1]) << 8);
}

// The position after `tag`, searching from `at`.
std::optional<size_t> SearchTag(std::string_view bytes, size_t at, std::string_view tag) {
  const size_t found = bytes.find(tag, at);
  if (found == std::string_view::npos) return std::nullopt;
  return found + tag.size();
}

}  // namespace

std::optional<PcmSound> DecodeSearchedWav(std::string_view bytes) {
  const auto fmt = SearchTag(bytes, 0, "fmt ");
  if (!fmt || *fmt + 4 > bytes.size()) return std::nullopt;
  const uint32_t formatLength = Le32(bytes.data() + *fmt);
  char format[kFormatRecordBytes] = {};
  const size_t formatAt = *fmt + 4;
  std::memcpy(format, bytes.data() + formatAt,
              std::min({static_cast<size_t>(formatLength), kFormatRecordBytes, bytes.size() - formatAt}));
  const auto data = SearchTag(bytes, std::min(bytes.size(), formatAt + formatLength), "data");
  if (!data || *data + 4 > bytes.size()) return std::nullopt;
  const uint16_t tag = Le16(format);
  const uint16_t channels = Le16(format + 2);
  const uint32_t rate = Le32(format + 4);
  const uint16_t bits = Le16(format + 14);
  if (tag != kPcmTag || channels < 1 || rate == 0 || rate > 1000000 || (bits != 8 && bits != 16)) return std::nullopt;
  const size_t dataAt = *data + 4;
  const size_t length = std::min<size_t>(Le32(bytes.data() + *data), bytes.size() - dataAt);
  const size_t sampleBytes = bits / 8;
  const size_t frames = std::min(length / sampleBytes / channels, kMaxDecodedSamples / 2);
  std::vector<int16_t> samples(frames * channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    const char* p = bytes.data() + dataAt + i * sampleBytes;
    samples[i] =
        bits == 16 ? static_cast<int16_t>(Le16(p)) : static_cast<int16_t>((static_cast<uint8_t>(*p) - 128) << 8);
  }
  PcmSound sound;
  sound.rate = static_cast<int>(rate);
  sound.channels = std::min<int>(channels, 2);
  AppendFrames(sound, samples.data(), frames, channels);
  return sound;
}

}  // namespace velmora::platform
