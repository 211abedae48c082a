/*
 * Calls a frame producer repeatedly, either into a vector until it ends or into a shared buffer of
 * fixed capacity. GrowSound makes the lead on the caller's thread, then hands the same filling
 * loop to a background thread, so only one thread writes at a time. Readers follow the progress
 * through readyFrames and complete.
 */
#include "platform/audio/growing_sound.h"

#include <algorithm>

namespace velmora::platform {
namespace {

// Makes frames up to `until`; false once the sound is over or full.
bool Fill(GrowingSamples& growing, int channels, FrameProducer& produce, size_t until, const std::atomic<bool>* stop) {
  until = std::min(until, growing.capacityFrames);
  size_t ready = growing.readyFrames.load(std::memory_order_relaxed);
  while (ready < until) {
    if (stop && stop->load()) return false;
    // The buffer is indexed in samples: frame 1024 of a stereo sound starts at sample 2048.
    const size_t got = produce(growing.samples.get() + ready * static_cast<size_t>(channels), until - ready);
    if (got == 0) return false;
    ready += got;
    // Released after the samples are written, so a reader that acquires the count finds them in
    // place.
    growing.readyFrames.store(ready, std::memory_order_release);
  }
  return ready < growing.capacityFrames;
}

}  // namespace

std::vector<int16_t> ProduceWhole(const FrameProducer& produce, int channels, size_t capacityFrames,
                                  size_t blockFrames) {
  const size_t frameSamples = static_cast<size_t>(channels);
  std::vector<int16_t> samples;
  std::vector<int16_t> block(blockFrames * frameSamples);
  for (size_t frames = 0; frames < capacityFrames;) {
    // With blocks of 1024 and a capacity of 2500 the requests are 1024, 1024 and 452.
    const size_t got = produce(block.data(), std::min(blockFrames, capacityFrames - frames));
    if (got == 0) break;
    samples.insert(samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got * frameSamples));
    frames += got;
  }
  return samples;
}

std::shared_ptr<GrowingSamples> GrowSound(FrameProducer produce, int channels, size_t capacityFrames, size_t leadFrames,
                                          BackgroundDecoder& background) {
  auto growing = std::make_shared<GrowingSamples>();
  // Pages of the buffer that are never written are never touched.
  growing->samples.reset(new int16_t[capacityFrames * static_cast<size_t>(channels)]);
  growing->capacityFrames = capacityFrames;
  // A sound that ends or fills its capacity within the lead needs no thread.
  if (!Fill(*growing, channels, produce, leadFrames, nullptr)) {
    growing->complete.store(true, std::memory_order_release);
    return growing;
  }
  background.Run([growing, channels, leadFrames, produce](const std::atomic<bool>& stop) mutable {
    // The thread's own reference is one; the sound's is the other.
    while (growing.use_count() > 1 &&
           Fill(*growing, channels, produce, growing->readyFrames.load() + leadFrames, &stop)) {
    }
    // Set after a stop too, so a sound cut short ends at its last ready frame instead of playing
    // silence while more is awaited.
    growing->complete.store(true, std::memory_order_release);
  });
  return growing;
}

}  // namespace velmora::platform
