// The engine's mixer: pure code with no device in it. A fixed set of voices,
// each holding one decoded sound with its own volume in hundredths of a
// decibel, a loop point and a fade, mixed into 16-bit stereo at the output
// rate. Whoever owns the output (the SDL audio callback, or the virtual clock
// headless) calls `Mix`; the engine changes voices between two calls.
//
// One short lock guards the voices. The engine holds it only to copy a few
// fields, so the output never waits on the engine or on a decoder: sounds are
// decoded before they reach a voice.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/pcm_sound.h"

namespace velmora::platform {

constexpr int32_t kSilentMillibels = -10000;

// The linear amplitude of a volume in hundredths of a decibel; 0 at -10000.
float AmplitudeOfMillibels(double millibels);

class Mixer {
 public:
  Mixer(int outputRate, int voiceCount);

  int OutputRate() const { return outputRate_; }

  // Puts a sound into the voice, stopped, at its first frame.
  void Load(int voice, std::shared_ptr<const PcmSound> sound);
  // Plays from the current position; a loop runs back to `loopStartFrame`.
  void Start(int voice, bool loop, uint64_t loopStartFrame = 0);
  // Stops the voice and lets go of its sound.
  void Release(int voice);
  // When `first` ends by itself, `next` starts playing from its first frame
  // on the frame after, looping if asked.
  void StartWhenEnded(int next, int first, bool loopNext);

  // Sets the volume at once; a running fade ends.
  void SetVolume(int voice, int32_t millibels);
  // Moves the volume from `from` to `to` over `ms`; with `releaseAtEnd` the
  // voice stops when the fade is over.
  void Fade(int voice, int32_t from, int32_t to, uint32_t ms, bool releaseAtEnd);

  bool IsPlaying(int voice) const;
  bool HoldsSound(int voice) const;
  bool IsLooping(int voice) const;
  int32_t Volume(int voice) const;
  // The rate of the voice's sound; 0 when it holds none.
  int SourceRate(int voice) const;
  // Lets go of the sounds of voices that a fade stopped.
  void ReleaseFaded();

  // Mixes `frames` frames of interleaved stereo into `out`.
  void Mix(int16_t* out, size_t frames);
  uint64_t FramesMixed() const;

 private:
  struct Voice {
    std::shared_ptr<const PcmSound> sound;
    bool playing = false;
    bool loop = false;
    uint64_t loopStart = 0;  // frame
    uint64_t position = 0;   // source frame, 32.32 fixed point
    uint64_t step = 0;       // source frames per output frame, 32.32
    double millibels = 0;
    double gainMillibels = 0;  // the volume `gain` was computed for
    float gain = 1.0f;
    double fadeStep = 0;  // hundredths of a decibel per output frame
    uint64_t fadeFramesLeft = 0;
    bool releaseAfterFade = false;
    bool fadedOut = false;  // stopped by its fade, sound still held
    int next = -1;          // voice started when this one ends
    uint64_t mixedInBlock = 0;
  };

  // Empties the voice but for its volume. The old sound is handed back, to
  // be freed outside the lock.
  static std::shared_ptr<const PcmSound> Empty(Voice& voice, double millibels);
  size_t MixVoice(Voice& voice, float* out, size_t frames);
  static float SteadyGain(Voice& voice);
  template <int kChannels, bool kResample>
  size_t MixFrames(Voice& voice, float* out, size_t frames, float gain, float gainStep);
  void AdvanceFade(Voice& voice, size_t frames);
  void StartChained(Voice& ended, float* out, size_t offset, size_t frames);

  const int outputRate_;
  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  std::vector<float> accumulator_;
  uint64_t framesMixed_ = 0;
  uint64_t blockNumber_ = 0;
};

}  // namespace velmora::platform
