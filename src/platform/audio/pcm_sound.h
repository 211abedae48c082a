// A decoded sound: interleaved signed 16-bit samples, mono or stereo, at the
// rate it was recorded at. The mixer resamples it while it plays.
//
// Most sounds are decoded whole before they play. A sound that takes long to
// make (a MIDI piece, rendered by a synthesizer) can instead grow: a
// background thread writes its frames ahead of the playing position and
// publishes how many are ready.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace velmora::platform {

struct GrowingSamples {
  std::unique_ptr<int16_t[]> samples;  // room for `capacityFrames` frames
  size_t capacityFrames = 0;
  std::atomic<size_t> readyFrames = 0;  // written and readable
  std::atomic<bool> complete = false;   // no more frames will come
};

struct PcmSound {
  int rate = 0;
  int channels = 0;                         // 1 or 2
  std::vector<int16_t> samples;             // a sound decoded whole
  std::shared_ptr<GrowingSamples> growing;  // or one still being made

  const int16_t* Data() const { return growing ? growing->samples.get() : samples.data(); }
  // The frames that can be played now.
  size_t Frames() const {
    if (growing) return growing->readyFrames.load(std::memory_order_acquire);
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
  bool Complete() const { return !growing || growing->complete.load(std::memory_order_acquire); }
};

}  // namespace velmora::platform
