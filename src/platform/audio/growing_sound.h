// Sounds made a stretch at a time by a frame producer: whole at once, or
// growing in the background, where the first frames are made at once and
// the rest by a thread of the background decoder, ahead of the playing
// position.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/background_decoder.h"
#include "platform/audio/pcm_sound.h"

namespace velmora::platform {

// Writes up to `maxFrames` frames at `out` and returns how many; 0 at the end.
using FrameProducer = std::function<size_t(int16_t* out, size_t maxFrames)>;

// Makes the whole sound now, `blockFrames` frames a call, until the producer
// gives no more or `capacityFrames` are made.
std::vector<int16_t> ProduceWhole(const FrameProducer& produce, int channels, size_t capacityFrames,
                                  size_t blockFrames);

// Makes `leadFrames` frames now and the rest, up to `capacityFrames`, in the
// background. The thread stops when the sound is complete, when nobody holds
// the samples any more, or when the background decoder is stopped.
std::shared_ptr<GrowingSamples> GrowSound(FrameProducer produce, int channels, size_t capacityFrames, size_t leadFrames,
                                          BackgroundDecoder& background);

}  // namespace velmora::platform
