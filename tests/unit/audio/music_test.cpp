/*
 * Writes small sound files into the fixture's game folder, runs music commands through the
 * interpreter and checks both the mixer's voices and the samples it gives out. RunGame starts from
 * a reset, while Continue adds lines to the game that is still playing, so stops and volume reads
 * use Continue where they must meet running music. Listen moves the clock and runs the audio
 * passes, which is how fades, loop parts and volume changes get on between two checks.
 */
#include <gtest/gtest.h>

#include "audio/wave_player.h"
#include "audio_fixture.h"
#include "platform/audio/sound_decoder.h"

namespace velmora {
namespace {

using MusicTest = AudioFixture;

TEST_F(MusicTest, BgmLoopsOnTheLibraryMusicChannelAtTheMusicVolume) {
  WriteTone("m.wav", 10, 8000);
  RunGame("bgmvol 60\nbgm \"m.wav\"");
  EXPECT_TRUE(Mixer().IsLooping(199));
  // Volumes are in hundredths of a decibel, 25 for each step below 100: bgmvol 60 gives -25 * 40 =
  // -1000, which is -10 dB.
  EXPECT_EQ(Mixer().Volume(199), -25 * 40);
  EXPECT_TRUE(state.sound.musicRestore);
  RunGame("bgmvol 100\nmp3 \"m.wav\"");
  EXPECT_FALSE(state.sound.musicRestore);
  EXPECT_FALSE(Mixer().IsLooping(199));
  // At bgmvol 100 nothing is taken off, so the sample arrives exactly as written; at 60 it would
  // be about 2530.
  EXPECT_EQ(Listen(1)[0], 8000);
}

TEST_F(MusicTest, ALoopPointKeepsItsTextAndLoopsBackToIt) {
  std::vector<int16_t> samples(480, 1000);
  // resize fills only the added half, so the file is 10 ms at 1000 and then 10 ms at 2000, and the
  // loop point of 0.01 s is the seam at frame 480.
  samples.resize(960, 2000);
  Write("m.wav", testing::PcmWav(48000, 1, samples));
  RunGame("bgm \"(0.01)m.wav\"");
  EXPECT_EQ(state.sound.loopPointText, "0.01");
  EXPECT_TRUE(state.sound.loopPointUsed);
  const std::vector<int16_t> heard = Listen(30);
  EXPECT_EQ(heard[0], 1000);
  // Frame 1200 is 240 frames past the end of the 960. Looping back to frame 480 lands on frame
  // 720, which holds 2000; looping to the start would land on frame 240, which holds 1000.
  EXPECT_EQ(heard[48 * 25], 2000);
  RunGame("bgmstop\nbgm \"(0.01)\"");
  EXPECT_FALSE(Mixer().HoldsSound(199)) << "nothing after the bracket: nothing happens";
  EXPECT_TRUE(state.sound.musicName.empty());
}

TEST_F(MusicTest, WithAFadeOutTwoPiecesOverlapOnTheTwoMusicChannels) {
  WriteTone("a.wav", 1000, 1000);
  WriteTone("b.wav", 1000, 3000);
  RunGame("bgmfadeout 100\nbgm \"a.wav\"\nbgm \"b.wav\"");
  EXPECT_TRUE(Mixer().IsPlaying(199)) << "the first piece fades out";
  EXPECT_TRUE(Mixer().IsPlaying(198)) << "the second starts on the other channel";
  EXPECT_EQ(state.sound.libraryMusicChannel, 198);
  const std::vector<int16_t> heard = Listen(150);
  // At the first frame the fade has taken nothing off yet, so the pieces add up to 1000 + 3000. At
  // 120 ms the 100 ms fade is over and only the second is left.
  EXPECT_EQ(heard[0], 4000);
  EXPECT_EQ(heard[48 * 120], 3000);
  EXPECT_FALSE(Mixer().IsPlaying(199));
}

TEST_F(MusicTest, AFadeInRisesToTheMusicVolume) {
  WriteTone("a.wav", 1000, 10000);
  RunGame("bgmfadein 100\nbgm \"a.wav\"");
  const std::vector<int16_t> heard = Listen(120);
  // -25 dB is a factor of about 0.0562, so the fade starts near 562 and not at silence. 110 ms is
  // past its end, where the sample must be exact again.
  EXPECT_NEAR(heard[0], 10000 * 0.0562, 30);  // from -25 dB
  EXPECT_GT(heard[48 * 50], heard[48 * 10]);
  EXPECT_EQ(heard[48 * 110], 10000);
}

TEST_F(MusicTest, Mp3PlaysAsAStreamAndItsFadeOutWaits) {
  Write("a.mp3", testing::SilentMp3(100));
  RunGame("mp3loop \"a.mp3\"");
  EXPECT_TRUE(Mixer().IsLooping(kMusicStreamVoice));
  EXPECT_TRUE(state.sound.musicStreamPlaying);
  const uint32_t before = platform_.now;
  // Listen is not called here, so the time that passes on the clock is the script's own wait.
  Continue("mp3fadeout 500\nmp3stop");
  EXPECT_FALSE(Mixer().HoldsSound(kMusicStreamVoice));
  EXPECT_GE(platform_.now - before, 500u) << "the script waits for the fade";
  EXPECT_EQ(state.audio.musicAttenuation, 0) << "the volume is as it was before the fade";
}

TEST_F(MusicTest, FadesTakeAnEighthOfTheirTimeInSkipMode) {
  Write("a.mp3", testing::SilentMp3(100));
  RunGame("mp3loop \"a.mp3\"");
  // Set after RunGame, whose reset comes first, and before Continue, which makes none. The fade of
  // 800 ms then takes 800 / 8 = 100 ms, and the upper bound of 200 tells it from a full one.
  state.text.skipMode = true;
  const uint32_t before = platform_.now;
  Continue("mp3fadeout 800\nmp3stop");
  EXPECT_GE(platform_.now - before, 100u);
  EXPECT_LT(platform_.now - before, 200u);
}

TEST_F(MusicTest, MissingMusicIsALoadErrorExceptInTheLibrary) {
  EXPECT_FALSE(GameFailure("bgm \"none.ogg\"")) << "the library plays nothing, without a message";
  const FailureCase cases[] = {
      {"mp3 \"none.mp3\"", "ロードエラー", "ファイルnone.mp3を開けません。"},
      {"loopbgm \"none.wav\", \"none2.wav\"", "ロードエラー", "ファイルnone.wavを開けません。"},
      {"wave \"none.wav\"", "ロードエラー", "ファイルnone.wavを開けません。"},
      {"play \"none.mid\"", "ロードエラー", "ファイルnone.midを開けません。"},
  };
  // Each line runs twice, first bare and then with noloaderror in the define block. Of the two
  // missing files of loopbgm, the first is the one reported.
  for (const FailureCase& c : cases) {
    ExpectGameFailure(c);
    EXPECT_FALSE(GameFailure(c.script, "noloaderror")) << c.script;
  }
}

TEST_F(MusicTest, APieceNoDecoderTakesPlaysNothingWithoutAMessage) {
  // The file exists and starts with an Ogg tag, so it is found, but zero bytes follow where the
  // stream should be.
  Write("odd.ogg", "OggS" + std::string(100, '\0'));
  EXPECT_FALSE(GameFailure("bgm \"odd.ogg\""));
  EXPECT_FALSE(Mixer().HoldsSound(state.sound.libraryMusicChannel));
  EXPECT_FALSE(Mixer().HoldsSound(kMusicStreamVoice));
  EXPECT_FALSE(state.sound.musicInLibrary);
  EXPECT_FALSE(state.sound.musicStreamPlaying);
  EXPECT_EQ(state.sound.musicName, "odd.ogg") << "kept for the save data, as for any piece";
}

TEST_F(MusicTest, LoopbgmPlaysItsIntroThenLoopsItsLoopPart) {
  WriteTone("intro.wav", 20, 1000);
  WriteTone("loop.wav", 10, 2000);
  RunGame("bgmvol 100\nloopbgm \"intro.wav\", \"loop.wav\"");
  EXPECT_EQ(state.sound.loopPhase, LoopPhase::Intro);
  const std::vector<int16_t> heard = Listen(100);
  // 20 ms are 960 frames, so index 959 is the last of the intro and 960 the first of the loop
  // part.
  EXPECT_EQ(heard[48 * 20 - 1], 1000);
  EXPECT_EQ(heard[48 * 20], 2000) << "the loop follows on the next frame";
  EXPECT_EQ(heard[48 * 99], 2000);
  EXPECT_EQ(state.sound.loopPhase, LoopPhase::Loop);
  EXPECT_FALSE(Mixer().HoldsSound(kLoopIntroVoice));
  Continue("loopbgmstop");
  EXPECT_FALSE(Mixer().HoldsSound(kLoopPartVoice));
  EXPECT_TRUE(state.sound.loopIntroName.empty());
}

TEST_F(MusicTest, StopLeavesTheIntroAndLoopMusicPlaying) {
  WriteTone("a.wav", 100);
  // Nothing is listened to after the start, so a voice that is not playing was stopped and has not
  // merely run out of its 100 ms.
  RunGame("loopbgm \"a.wav\", \"a.wav\"\nbgm \"a.wav\"\nwave \"a.wav\"\nstop");
  EXPECT_FALSE(Mixer().IsPlaying(199));
  EXPECT_FALSE(Mixer().IsPlaying(kWaveVoice));
  EXPECT_TRUE(Mixer().IsPlaying(kLoopIntroVoice));
}

TEST_F(MusicTest, TheMusicSinksWhileTheVoicePlaysAndRisesAfter) {
  WriteTone("m.wav", 1000);
  WriteTone("v.wav", 400);
  RunGame("bgmdownmode 1\nbgmvol 80\nbgm \"m.wav\"\ndwave 0, \"v.wav\"");
  // Two levels every 10 ms (the passes come every 5 ms, a step needs 9).
  Listen(100);
  Continue("getbgmvol %1");
  EXPECT_EQ(state.vars.nums[1], 60) << "on its way down";
  // From 80 to 40 is 40 levels, or 200 ms. At 250 ms the descent is over, and the voice of 400 ms
  // still plays.
  Listen(150);
  Continue("getbgmvol %1");
  EXPECT_EQ(state.vars.nums[1], 40) << "half the volume while the voice plays";
  EXPECT_EQ(Mixer().Volume(199), -25 * 60);
  // The voice ends at 400 ms and the climb back takes 200 ms more, so 650 ms is late enough for
  // the full volume.
  Listen(400);
  Continue("getbgmvol %1");
  EXPECT_EQ(state.vars.nums[1], 80) << "back to the bgmvol volume";
  EXPECT_EQ(Mixer().Volume(199), -25 * 20);
}

TEST_F(MusicTest, WavesAndMidiPlayWholeAndLoopInTheMixer) {
  WriteTone("w.wav", 10);
  RunGame("wave \"w.wav\"");
  EXPECT_TRUE(IsWavePlaying(state));
  Listen(20);
  EXPECT_FALSE(IsWavePlaying(state));
  RunGame("waveloop \"w.wav\"");
  Listen(50);
  EXPECT_TRUE(Mixer().IsLooping(kWaveVoice));
  EXPECT_FALSE(IsWavePlaying(state)) << "a looping wave does not count as playing";
  Continue("wavestop");
  EXPECT_FALSE(Mixer().HoldsSound(kWaveVoice));
  const auto error = GameFailure("wave \"w.ogg\"");
  ASSERT_TRUE(error) << "the waveform player takes WAV files only";
  EXPECT_EQ(error->message, Sjis("ファイルw.oggを開けません。"));

  // The skip leaves the test at this point, so the waveform checks above run even where no
  // soundfont is installed.
  if (platform::SoundfontPath().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  Write("m.mid", testing::OneNoteMidi());
  RunGame("play \"m.mid\"");
  EXPECT_TRUE(Mixer().IsLooping(kMidiVoice));
  Continue("playstop");
  EXPECT_FALSE(Mixer().HoldsSound(kMidiVoice));
  RunGame("playonce \"*3\"");
  EXPECT_FALSE(Mixer().HoldsSound(kMidiVoice)) << "a CD track: no drive, nothing plays";
}

}  // namespace
}  // namespace velmora
