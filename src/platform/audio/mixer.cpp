#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {
namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;  // one source frame in 32.32 fixed point
constexpr size_t kBlockFrames = 1024;         // frames mixed per pass over the voices
// The gain is computed in decibels at chunk edges and ramps linearly inside,
// so a fade is smooth at every sample without a power per sample.
constexpr size_t kGainChunk = 32;

}  // namespace

float AmplitudeOfMillibels(double millibels) {
  if (millibels <= kSilentMillibels) return 0.0f;
  return static_cast<float>(std::pow(10.0, millibels / 2000.0));
}

Mixer::Mixer(int outputRate, int voiceCount)
    : outputRate_(outputRate), voices_(static_cast<size_t>(voiceCount)), accumulator_(kBlockFrames * 2) {}

std::shared_ptr<const PcmSound> Mixer::Empty(Voice& voice, double millibels) {
  std::shared_ptr<const PcmSound> old = std::move(voice.sound);
  voice = Voice{};
  voice.millibels = millibels;
  return old;
}

void Mixer::Load(int voice, std::shared_ptr<const PcmSound> sound) {
  std::shared_ptr<const PcmSound> old;
  {
    std::lock_guard guard(lock_);
    Voice& v = voices_[static_cast<size_t>(voice)];
    old = Empty(v, v.millibels);
    v.sound = std::move(sound);
    if (v.sound && v.sound->rate > 0) {
      v.step = (static_cast<uint64_t>(v.sound->rate) << 32) / static_cast<uint64_t>(outputRate_);
    }
  }
  // `old` is freed here, outside the lock.
}

void Mixer::Start(int voice, bool loop, uint64_t loopStartFrame) {
  std::lock_guard guard(lock_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  if (!v.sound || (v.sound->Frames() == 0 && v.sound->Complete()) || v.step == 0) return;
  v.loop = loop;
  v.loopStart = loopStartFrame;
  v.playing = true;
  v.fadedOut = false;
}

void Mixer::Release(int voice) {
  std::shared_ptr<const PcmSound> old;
  {
    std::lock_guard guard(lock_);
    Voice& v = voices_[static_cast<size_t>(voice)];
    // A fade cut short leaves the volume it was going to.
    old = Empty(v, v.fadeFramesLeft > 0 ? v.millibels + v.fadeStep * double(v.fadeFramesLeft) : v.millibels);
  }
}

void Mixer::StartWhenEnded(int next, int first, bool loopNext) {
  std::lock_guard guard(lock_);
  Voice& n = voices_[static_cast<size_t>(next)];
  n.loop = loopNext;
  n.loopStart = 0;
  voices_[static_cast<size_t>(first)].next = next;
}

void Mixer::SetVolume(int voice, int32_t millibels) {
  std::lock_guard guard(lock_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.millibels = std::clamp(millibels, kSilentMillibels, 0);
  v.fadeFramesLeft = 0;
  v.releaseAfterFade = false;
}

void Mixer::Fade(int voice, int32_t from, int32_t to, uint32_t ms, bool releaseAtEnd) {
  std::lock_guard guard(lock_);
  Voice& v = voices_[static_cast<size_t>(voice)];
  from = std::clamp(from, kSilentMillibels, 0);
  to = std::clamp(to, kSilentMillibels, 0);
  const uint64_t frames = uint64_t{ms} * static_cast<uint64_t>(outputRate_) / 1000;
  v.releaseAfterFade = releaseAtEnd;
  if (frames == 0) {
    v.millibels = to;
    v.fadeFramesLeft = 0;
    if (releaseAtEnd) {
      v.playing = false;
      v.fadedOut = true;
    }
    return;
  }
  v.millibels = from;
  v.fadeStep = double(to - from) / double(frames);
  v.fadeFramesLeft = frames;
}

bool Mixer::IsPlaying(int voice) const {
  std::lock_guard guard(lock_);
  return voices_[static_cast<size_t>(voice)].playing;
}

bool Mixer::HoldsSound(int voice) const {
  std::lock_guard guard(lock_);
  return voices_[static_cast<size_t>(voice)].sound != nullptr;
}

bool Mixer::IsLooping(int voice) const {
  std::lock_guard guard(lock_);
  const Voice& v = voices_[static_cast<size_t>(voice)];
  return v.playing && v.loop;
}

int32_t Mixer::Volume(int voice) const {
  std::lock_guard guard(lock_);
  return static_cast<int32_t>(std::lround(voices_[static_cast<size_t>(voice)].millibels));
}

int Mixer::SourceRate(int voice) const {
  std::lock_guard guard(lock_);
  const Voice& v = voices_[static_cast<size_t>(voice)];
  return v.sound ? v.sound->rate : 0;
}

void Mixer::ReleaseFaded() {
  std::vector<std::shared_ptr<const PcmSound>> old;
  std::lock_guard guard(lock_);
  for (Voice& v : voices_) {
    if (v.fadedOut && v.sound) {
      old.push_back(std::move(v.sound));
      v.fadedOut = false;
    }
  }
  // Declared before the guard, `old` is freed after the lock is left.
}

uint64_t Mixer::FramesMixed() const {
  std::lock_guard guard(lock_);
  return framesMixed_;
}

void Mixer::AdvanceFade(Voice& voice, size_t frames) {
  if (voice.fadeFramesLeft == 0) return;
  const uint64_t done = std::min<uint64_t>(frames, voice.fadeFramesLeft);
  voice.millibels += voice.fadeStep * double(done);
  voice.fadeFramesLeft -= done;
  if (voice.fadeFramesLeft == 0) {
    voice.millibels = std::clamp(std::round(voice.millibels), double(kSilentMillibels), 0.0);
  }
}

// Adds up to `frames` frames of the voice into `out` and returns how many it
// gave; when its sound ran out the voice stops. At the end the position
// returns to the start, as a played-out buffer does, so a later start plays
// the sound again.
template <int kChannels, bool kResample>
size_t Mixer::MixFrames(Voice& voice, float* out, size_t frames, float gain, float gainStep) {
  const int16_t* samples = voice.sound->Data();
  const bool complete = voice.sound->Complete();  // read first: the frames counted after it are all there is
  const uint64_t total = voice.sound->Frames();
  // A loop point past the end loops the whole sound.
  const uint64_t loopStart = voice.loopStart < total ? voice.loopStart : 0;
  const uint64_t loopLength = total - loopStart;
  uint64_t position = voice.position;
  for (size_t i = 0; i < frames; ++i) {
    uint64_t index = position >> 32;
    if (index >= total) {
      if (!complete) {
        // A growing sound not made this far yet: silence, and the sound
        // goes on from here when its frames are ready.
        voice.position = position;
        return frames;
      }
      if (!voice.loop || total == 0) {
        voice.position = 0;
        voice.playing = false;
        return i;
      }
      position -= ((index - loopStart) / loopLength) * loopLength << 32;
      index = position >> 32;
    }
    const int16_t* frame = samples + index * kChannels;
    float left = frame[0];
    float right = kChannels == 2 ? frame[1] : left;
    if constexpr (kResample) {
      // Linear interpolation towards the frame that follows, which for a loop
      // is the loop point, so the join is as smooth as the rest.
      uint64_t following = index + 1;
      if (following >= total) following = voice.loop && complete ? loopStart : index;
      const int16_t* next = samples + following * kChannels;
      const float fraction = float(position & (kOne - 1)) * (1.0f / float(kOne));
      left += (float(next[0]) - left) * fraction;
      right += (float(kChannels == 2 ? next[1] : next[0]) - right) * fraction;
    }
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    gain += gainStep;
    position += voice.step;
  }
  voice.position = position;
  if ((position >> 32) >= total && !voice.loop && complete) {
    voice.position = 0;
    voice.playing = false;
  }
  return frames;
}

float Mixer::SteadyGain(Voice& voice) {
  if (voice.gainMillibels != voice.millibels) {
    voice.gainMillibels = voice.millibels;
    voice.gain = AmplitudeOfMillibels(voice.millibels);
  }
  return voice.gain;
}

size_t Mixer::MixVoice(Voice& voice, float* out, size_t frames) {
  const bool stereo = voice.sound->channels == 2;
  const bool resample = voice.step != kOne;
  size_t done = 0;
  while (done < frames) {
    // A steady volume needs its amplitude once; a fade, at every chunk edge.
    const bool fading = voice.fadeFramesLeft > 0;
    const size_t chunk = fading ? std::min(kGainChunk, frames - done) : frames - done;
    const float gainBefore = fading ? AmplitudeOfMillibels(voice.millibels) : SteadyGain(voice);
    AdvanceFade(voice, chunk);
    const float gainAfter = fading ? AmplitudeOfMillibels(voice.millibels) : gainBefore;
    const float gainStep = (gainAfter - gainBefore) / float(chunk);
    float* at = out + 2 * done;
    size_t mixed;
    if (stereo) {
      mixed = resample ? MixFrames<2, true>(voice, at, chunk, gainBefore, gainStep)
                       : MixFrames<2, false>(voice, at, chunk, gainBefore, gainStep);
    } else {
      mixed = resample ? MixFrames<1, true>(voice, at, chunk, gainBefore, gainStep)
                       : MixFrames<1, false>(voice, at, chunk, gainBefore, gainStep);
    }
    done += mixed;
    if (!voice.playing) return done;
    if (voice.fadeFramesLeft == 0 && voice.releaseAfterFade) {
      voice.playing = false;
      voice.fadedOut = true;
      voice.releaseAfterFade = false;
      return frames;
    }
  }
  return done;
}

void Mixer::StartChained(Voice& ended, float* out, size_t offset, size_t frames) {
  const int nextIndex = ended.next;
  ended.next = -1;
  Voice& next = voices_[static_cast<size_t>(nextIndex)];
  if (!next.sound || next.step == 0) return;
  next.playing = true;
  next.fadedOut = false;
  next.position = 0;
  next.mixedInBlock = blockNumber_;
  if (offset < frames) MixVoice(next, out + 2 * offset, frames - offset);
}

void Mixer::Mix(int16_t* out, size_t frames) {
  std::lock_guard guard(lock_);
  while (frames > 0) {
    const size_t block = std::min(frames, kBlockFrames);
    float* sum = accumulator_.data();
    std::fill(sum, sum + 2 * block, 0.0f);
    ++blockNumber_;
    for (Voice& voice : voices_) {
      if (!voice.playing || voice.mixedInBlock == blockNumber_) continue;
      voice.mixedInBlock = blockNumber_;
      const size_t given = MixVoice(voice, sum, block);
      const bool endedByItself = !voice.playing && !voice.fadedOut;
      if (endedByItself && voice.next >= 0) StartChained(voice, sum, given, block);
    }
    for (size_t i = 0; i < 2 * block; ++i) {
      out[i] = static_cast<int16_t>(std::clamp(std::lrint(sum[i]), -32768L, 32767L));
    }
    out += 2 * block;
    frames -= block;
    framesMixed_ += block;
  }
}

}  // namespace velmora::platform
