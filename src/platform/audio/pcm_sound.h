// A decoded sound: interleaved signed 16-bit samples, mono or stereo, at the
// rate it was recorded at. The mixer resamples it while it plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora::platform {

struct PcmSound {
  int rate = 0;
  int channels = 0;  // 1 or 2
  std::vector<int16_t> samples;

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

}  // namespace velmora::platform
