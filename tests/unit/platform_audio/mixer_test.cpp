/*
 * Drives a Mixer without any sound device: a test loads made-up sounds into numbered voices,
 * starts them and pulls stereo output with Mix, then compares single samples with computed values.
 * Time passes only through the number of frames pulled, so every position is exact and a second
 * pull goes on where the first ended. Constant sounds turn gain into a plain sample value, while
 * sines show whether a loop join is smooth.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace velmora::platform {
namespace {

// 48 frames make a millisecond, which is how the tests below turn fade times and sound lengths
// into frame numbers.
constexpr int kRate = 48000;

std::shared_ptr<const PcmSound> Constant(int16_t value, size_t frames, int rate = kRate) {
  auto sound = std::make_shared<PcmSound>();
  sound->rate = rate;
  sound->channels = 1;
  sound->samples.assign(frames, value);
  return sound;
}

// `silentFrames` of silence, then `periods` whole periods of a sine.
std::shared_ptr<const PcmSound> Sine(int rate, int periodFrames, int periods, size_t silentFrames = 0) {
  auto sound = std::make_shared<PcmSound>();
  sound->rate = rate;
  sound->channels = 2;
  // Two samples for each frame, as the sound is stereo.
  sound->samples.assign(2 * silentFrames, 0);
  for (int i = 0; i < periodFrames * periods; ++i) {
    // The period is a whole number of frames, so the last sample lies one ordinary step before the
    // first and the sine can loop without a jump.
    const auto v = static_cast<int16_t>(std::lround(10000 * std::sin(2 * std::numbers::pi * i / periodFrames)));
    sound->samples.push_back(v);
    sound->samples.push_back(v);
  }
  return sound;
}

// The output is interleaved: frame f has its left side at out[2 * f] and its right side at out[2 *
// f + 1].
std::vector<int16_t> MixFor(Mixer& mixer, size_t frames) {
  std::vector<int16_t> out(2 * frames);
  mixer.Mix(out.data(), frames);
  return out;
}

double Decibels(double amplitude, double reference) { return 20 * std::log10(amplitude / reference); }

TEST(MixerTest, VolumeInHundredthsOfADecibelGivesItsAmplitude) {
  for (const int32_t millibels : {0, -25, -600, -1000, -2475, -4000}) {
    Mixer mixer(kRate, 1);
    mixer.Load(0, Constant(20000, 1000));
    mixer.SetVolume(0, millibels);
    mixer.Start(0, false);
    const std::vector<int16_t> out = MixFor(mixer, 100);
    // Index 100 is the left side of frame 50. At -600 the factor is 10^(-6/20), so 20000 becomes
    // about 10024. Even at -4000 the sample is still 200, where rounding to a whole number stays
    // within 0.1 dB.
    EXPECT_NEAR(Decibels(out[100], 20000), millibels / 100.0, 0.1) << millibels;
    EXPECT_EQ(out[100], out[101]) << "both sides of a mono sound";
  }
}

TEST(MixerTest, TheLowestVolumeIsSilence) {
  Mixer mixer(kRate, 1);
  mixer.Load(0, Constant(30000, 1000));
  mixer.SetVolume(0, kSilentMillibels);
  mixer.Start(0, false);
  for (const int16_t sample : MixFor(mixer, 500)) ASSERT_EQ(sample, 0);
  // A silent voice still plays: it is 500 frames into its 1000 and keeps its place in the sound.
  EXPECT_TRUE(mixer.IsPlaying(0));
}

TEST(MixerTest, AFadeMovesEvenlyInDecibelsAndCanStopTheVoice) {
  Mixer mixer(kRate, 1);
  mixer.Load(0, Constant(20000, kRate));
  mixer.Start(0, true);
  mixer.Fade(0, -500, -2500, 100, true);  // 100 ms = 4800 frames
  const std::vector<int16_t> out = MixFor(mixer, 6000);
  for (const size_t frame : {0u, 1200u, 2400u, 3600u, 4700u}) {
    // The volume runs in a straight line in decibels, not in amplitude: frame 2400 is halfway, at
    // -1500, or 15 dB down.
    const double expected = (-500 - 2000.0 * double(frame) / 4800) / 100;
    EXPECT_NEAR(Decibels(out[2 * frame], 20000), expected, 0.1) << frame;
  }
  for (size_t frame = 4800; frame < 6000; ++frame) ASSERT_EQ(out[2 * frame], 0) << frame;
  EXPECT_FALSE(mixer.IsPlaying(0));
  // A fade that stops its voice leaves the sound loaded. ReleaseFaded is the separate step that
  // lets go of it, and the voice's volume stays at the fade's end.
  EXPECT_TRUE(mixer.HoldsSound(0));
  mixer.ReleaseFaded();
  EXPECT_FALSE(mixer.HoldsSound(0));
  EXPECT_EQ(mixer.Volume(0), -2500);
}

TEST(MixerTest, AFadeUpKeepsItsEndVolume) {
  Mixer mixer(kRate, 1);
  mixer.Load(0, Constant(10000, kRate));
  mixer.Start(0, false);
  mixer.Fade(0, kSilentMillibels, 0, 10, false);
  const std::vector<int16_t> out = MixFor(mixer, 2000);
  EXPECT_EQ(out[0], 0);
  // The fade is over after 480 frames, so frame 1000 has full volume and must be the exact input
  // value.
  EXPECT_EQ(out[2 * 1000], 10000);
  EXPECT_TRUE(mixer.IsPlaying(0));
  EXPECT_EQ(mixer.Volume(0), 0);
}

TEST(MixerTest, ASoundStartsAndEndsOnItsFrames) {
  Mixer mixer(kRate, 1);
  mixer.Load(0, Constant(1000, 480));
  MixFor(mixer, 100);  // loaded, not started: nothing
  mixer.Start(0, false);
  const std::vector<int16_t> out = MixFor(mixer, 1000);
  EXPECT_EQ(out[2 * 479], 1000);
  EXPECT_EQ(out[2 * 480], 0);
  EXPECT_FALSE(mixer.IsPlaying(0));
  // A played-out sound starts again from its beginning.
  mixer.Start(0, false);
  EXPECT_EQ(MixFor(mixer, 1)[0], 1000);
  // 100 + 1000 + 1: frames count even while no voice is playing.
  EXPECT_EQ(mixer.FramesMixed(), 1101u);
}

// The largest step between neighbouring output samples: a click at a loop
// join would be a step far larger than the signal's own.
int MaxStep(const std::vector<int16_t>& out) {
  int largest = 0;
  // Steps of two compare left samples with left samples.
  for (size_t i = 2; i < out.size(); i += 2) largest = std::max(largest, std::abs(out[i] - out[i - 2]));
  return largest;
}

TEST(MixerTest, ALoopJoinsWithoutAClick) {
  struct Case {
    int rate;
    size_t silentFrames;  // before the loop point
  };
  // A sine's largest step at 100 frames a period is 10000 * 2pi / 100, about 630.
  for (const Case c : {Case{kRate, 0}, Case{kRate, 300}, Case{44100, 0}, Case{44100, 250}, Case{22050, 123}}) {
    Mixer mixer(kRate, 1);
    mixer.Load(0, Sine(c.rate, 100, 7, c.silentFrames));
    mixer.Start(0, true, c.silentFrames);
    // Input frames become output frames here: 250 at 44100 Hz are 272 at 48000 Hz. The 10 extra
    // frames put the measured part inside the sine, so what follows holds loop joins and no
    // lead-in.
    MixFor(mixer, c.silentFrames * kRate / c.rate + 10);   // past the silence
    const std::vector<int16_t> out = MixFor(mixer, 5000);  // several joins
    EXPECT_LT(MaxStep(out), 700) << c.rate << " " << c.silentFrames;
    // A lower input rate flattens the steps: at 22050 Hz the largest is about 289, still above
    // this bound, while silence would fail it.
    EXPECT_GT(MaxStep(out), 200) << "the sine plays";
    EXPECT_TRUE(mixer.IsLooping(0));
  }
}

TEST(MixerTest, AChainedVoiceStartsOnTheFrameAfterTheFirstEnds) {
  Mixer mixer(kRate, 3);
  mixer.Load(2, Constant(100, 1500));  // the intro, on a later voice than the loop
  mixer.Load(1, Constant(200, 50));
  // The arguments are the waiting voice, the voice it waits for, and whether it loops. The
  // handover falls inside a single Mix call, so voice 1 has to begin in the middle of the buffer
  // although its number is lower than that of voice 2.
  mixer.StartWhenEnded(1, 2, true);
  mixer.Start(2, false);
  const std::vector<int16_t> out = MixFor(mixer, 3000);
  EXPECT_EQ(out[2 * 1499], 100);
  EXPECT_EQ(out[2 * 1500], 200);
  EXPECT_EQ(out[2 * 2999], 200);
  EXPECT_FALSE(mixer.IsPlaying(2));
  EXPECT_TRUE(mixer.IsLooping(1));
}

TEST(MixerTest, AGrowingSoundWaitsSilentlyForItsFrames) {
  auto sound = std::make_shared<PcmSound>();
  sound->rate = kRate;
  sound->channels = 1;
  sound->growing = std::make_shared<GrowingSamples>();
  sound->growing->samples.reset(new int16_t[1000]);
  std::fill_n(sound->growing->samples.get(), 1000, int16_t{700});
  sound->growing->capacityFrames = 1000;
  // The whole buffer is filled, but only the frames below readyFrames may be heard; a 700 at frame
  // 100 would mean the mixer read past them.
  sound->growing->readyFrames = 100;
  Mixer mixer(kRate, 1);
  mixer.Load(0, sound);
  mixer.Start(0, false);
  std::vector<int16_t> out = MixFor(mixer, 200);
  EXPECT_EQ(out[2 * 99], 700);
  EXPECT_EQ(out[2 * 100], 0) << "not made yet: silence";
  EXPECT_TRUE(mixer.IsPlaying(0));
  sound->growing->readyFrames = 300;
  out = MixFor(mixer, 250);
  // The voice stood still at input frame 100 during the silence, so 200 frames are left to play,
  // ending at output frame 199.
  EXPECT_EQ(out[2 * 199], 700) << "it goes on where it stopped";
  EXPECT_EQ(out[2 * 200], 0);
  sound->growing->complete = true;
  // The voice has used all 300 ready frames; it takes one more Mix to see that no others will
  // come.
  MixFor(mixer, 1);
  EXPECT_FALSE(mixer.IsPlaying(0)) << "complete: the end is the end";
}

TEST(MixerTest, TwoHundredChannelsPlayAtOnce) {
  Mixer mixer(kRate, 200);
  for (int voice = 0; voice < 200; ++voice) {
    mixer.Load(voice, Constant(static_cast<int16_t>(voice + 1), 4800));
    mixer.Start(voice, false);
  }
  const std::vector<int16_t> out = MixFor(mixer, 4800);
  // The sum of 1 to 200 is 20100, which fits a 16-bit sample, so a voice left out would show as a
  // lower value.
  EXPECT_EQ(out[0], 200 * 201 / 2);
  EXPECT_EQ(out[2 * 4799 + 1], 200 * 201 / 2);
  for (int voice = 0; voice < 200; ++voice) EXPECT_FALSE(mixer.IsPlaying(voice)) << voice;
}

TEST(MixerTest, ALoudMixIsClippedNotWrapped) {
  Mixer mixer(kRate, 2);
  for (int voice = 0; voice < 2; ++voice) {
    mixer.Load(voice, Constant(30000, 10));
    mixer.Start(voice, false);
  }
  // The sum of 60000 would wrap to -5536 in 16 bits.
  EXPECT_EQ(MixFor(mixer, 1)[0], 32767);
}

TEST(MixerTest, AnotherRateLastsItsOwnLength) {
  for (const int rate : {22050, 44100, 96000}) {
    Mixer mixer(kRate, 1);
    mixer.Load(0, Constant(1000, static_cast<size_t>(rate / 10), rate));  // 100 ms
    mixer.Start(0, false);
    const std::vector<int16_t> out = MixFor(mixer, 6000);
    // 4800 frames, give or take the one the rounding of the step may add.
    EXPECT_EQ(out[2 * 4798], 1000) << rate;
    EXPECT_EQ(out[2 * 4801], 0) << rate;
  }
}

TEST(MixerTest, TheOutputRateIsTheMixersOwn) {
  Mixer mixer(44100, 1);
  mixer.Load(0, Constant(1000, 4800, kRate));  // 100 ms at 48 kHz
  mixer.Start(0, false);
  const std::vector<int16_t> out = MixFor(mixer, 5000);
  // 4800 input frames last 4800 * 44100 / 48000 = 4410 output frames; the checks leave a frame of
  // room on either side of the end.
  EXPECT_EQ(out[2 * 4408], 1000);
  EXPECT_EQ(out[2 * 4411], 0);
}

TEST(MixerTest, ReleasingAVoiceKeepsItsVolumeForTheNextSound) {
  Mixer mixer(kRate, 1);
  mixer.SetVolume(0, -600);
  mixer.Load(0, Constant(1000, 10));
  mixer.Release(0);
  EXPECT_FALSE(mixer.HoldsSound(0));
  mixer.Load(0, Constant(1000, 10));
  // The volume belongs to the voice, not to the sound: it can be set before anything is loaded and
  // outlives a release.
  EXPECT_EQ(mixer.Volume(0), -600);
}

}  // namespace
}  // namespace velmora::platform
