/*
 * Plays sounds on numbered channels by script and checks what the mixer holds, plays and gives
 * out. Channel n of a dwave command is mixer voice n, so the tests ask the mixer by the same
 * number. Holding a sound and playing it are separate states: a loaded sound is held before it
 * plays, and an ended one is held until the timer duties free it. RunGame clears the define
 * settings and resets the game first, so an option such as nodv or vla counts only for the run
 * that names it.
 */
#include "audio/sound_channels.h"

#include <gtest/gtest.h>

#include "../archive/archive_bytes.h"
#include "archive/lzss_encoder.h"
#include "audio_fixture.h"

namespace velmora {
namespace {

using SoundChannelsTest = AudioFixture;

TEST_F(SoundChannelsTest, DwavePlaysOnceAtTheSoundEffectVolume) {
  WriteTone("se.wav", 10);
  RunGame("sevol 60\ndwave 3, \"se.wav\"");
  EXPECT_TRUE(Mixer().IsPlaying(3));
  EXPECT_EQ(Mixer().Volume(3), -25 * 40);
  EXPECT_TRUE(IsChannelPlaying(state, 3));
  const std::vector<int16_t> heard = Listen(20);
  EXPECT_NEAR(heard[0], 10000 * 0.3162, 40);  // -10 dB
  // The tone is 480 frames long, so index 480 is the first frame after its end.
  EXPECT_EQ(heard[48 * 10], 0);
  EXPECT_FALSE(IsChannelPlaying(state, 3));
  // Listen calls the service pass but not the timer's duties, so the test runs them itself.
  RunAudioTimerDuties(state);
  EXPECT_FALSE(Mixer().HoldsSound(3)) << "the timer frees a channel that has ended";
}

TEST_F(SoundChannelsTest, ChvolLastsUntilTheChannelPlaysAgain) {
  WriteTone("se.wav", 10);
  RunGame("sevol 80\ndwave 3, \"se.wav\"\nchvol 3, 40");
  // This is the same scale written from the other end: 25 * 40 - 2500 = -1500, or 60 steps of 25
  // below full.
  EXPECT_EQ(Mixer().Volume(3), 25 * 40 - 2500);
  // Here chvol comes before the play, and dwave puts the channel back to the sevol volume: -25 *
  // 20 = -500 and not the -2500 of chvol 0.
  RunGame("sevol 80\nchvol 3, 0\ndwave 3, \"se.wav\"");
  EXPECT_EQ(Mixer().Volume(3), -25 * 20);
  // A volume of -1 is no range error for chvol: it takes the sound off the channel.
  RunGame("dwave 3, \"se.wav\"\nchvol 3, -1");
  EXPECT_FALSE(Mixer().HoldsSound(3));
}

TEST_F(SoundChannelsTest, SevolLeavesTheLoopChannelsAndDefsevolReachesThem) {
  RunGame("sevol 20");
  // 197 and 198 lie on either side of the border: sevol changes the first and leaves the second.
  // No sound is loaded, so a voice takes its volume even when it is empty.
  EXPECT_EQ(Mixer().Volume(197), -25 * 80);
  EXPECT_EQ(Mixer().Volume(198), 0);
  EXPECT_EQ(Mixer().Volume(0), 0) << "the voice keeps its own volume";
  RunGame("", "defsevol 20");
  EXPECT_EQ(Mixer().Volume(199), -25 * 80);
}

TEST_F(SoundChannelsTest, AnEmptyNameOnlyStopsTheChannel) {
  WriteTone("se.wav", 100);
  // The first sound loops and would not end by itself, so an empty channel shows that the empty
  // name stopped it.
  RunGame("dwaveloop 5, \"se.wav\"\ndwave 5, \"\"");
  EXPECT_FALSE(Mixer().HoldsSound(5));
}

TEST_F(SoundChannelsTest, LoadThenPlayAndLoop) {
  WriteTone("se.wav", 10);
  RunGame("dwaveload 7, \"se.wav\"");
  EXPECT_TRUE(Mixer().HoldsSound(7));
  EXPECT_FALSE(Mixer().IsPlaying(7));
  RunAudioTimerDuties(state);
  EXPECT_TRUE(Mixer().HoldsSound(7)) << "a loaded sound waits for its play";
  RunGame("dwaveload 7, \"se.wav\"\ndwaveplayloop 7");
  // 100 ms are ten rounds of the 10 ms tone, so a sound that played just once would be over by
  // now.
  Listen(100);
  EXPECT_TRUE(Mixer().IsLooping(7));
  EXPECT_FALSE(IsChannelPlaying(state, 7)) << "a looping channel does not count as playing";
  RunGame("dwaveload 7, \"se.wav\"\ndwaveplayloop 7\ndwavestop 7");
  EXPECT_FALSE(Mixer().HoldsSound(7));
}

TEST_F(SoundChannelsTest, PlayingAChannelWithoutASoundEndsAtOnce) {
  RunGame("dwaveplay 9");
  EXPECT_FALSE(IsChannelPlaying(state, 9));
}

TEST_F(SoundChannelsTest, ALoopPointLoopsBackToItsTime) {
  // 10 ms at 1000, then 10 ms at 2000; the loop goes back to 10 ms.
  std::vector<int16_t> samples(480, 1000);
  samples.resize(960, 2000);
  Write("a.wav", testing::PcmWav(48000, 1, samples));
  RunGame("dwave 4, \"(0.01)a.wav\"");
  const std::vector<int16_t> heard = Listen(40);
  EXPECT_EQ(heard[100], 1000);
  // dwave alone plays once, so the loop point is what keeps the sound going past its 960 frames.
  // At frame 960 it goes back to frame 480, so 1000 is not heard again; a loop to the start would
  // fail right there.
  for (size_t frame = 480; frame < heard.size(); ++frame) ASSERT_EQ(heard[frame], 2000) << frame;
  RunGame("dwave 4, \"(0.01a.wav\"");
  EXPECT_FALSE(Mixer().HoldsSound(4)) << "a loop point without its bracket plays nothing";
}

TEST_F(SoundChannelsTest, MissingFilesAreLoadErrorsUnlessTolerated) {
  const auto error = GameFailure("dwave 1, \"none.wav\"");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->caption, Sjis("ロードエラー"));
  EXPECT_EQ(error->message, Sjis("ファイルnone.wavを開けません。"));
  // nodv and noloaderror each suffice for dwave. They stand in the define block, which runs before
  // the line that plays.
  EXPECT_FALSE(GameFailure("dwave 1, \"none.wav\"", "nodv"));
  EXPECT_FALSE(GameFailure("dwave 1, \"none.wav\"", "noloaderror"));
  // dwaveload reports a missing file whatever the script asked.
  EXPECT_TRUE(GameFailure("dwaveload 1, \"none.wav\"", "nodv"));
}

TEST_F(SoundChannelsTest, AFileThatIsNoSoundPlaysNothingWithoutAMessage) {
  // The RIFF and WAVE tags are there but no usable chunks follow. Such a file is passed over in
  // silence, while the unknown extension further down is an error although its file exists.
  Write("bad.wav", "RIFF....WAVEjunk");
  EXPECT_FALSE(GameFailure("dwave 1, \"bad.wav\""));
  EXPECT_FALSE(Mixer().HoldsSound(1));
  Write("bad.xyz", "not a sound");
  EXPECT_TRUE(GameFailure("dwave 1, \"bad.xyz\"")) << "an extension the engine cannot read";
}

TEST_F(SoundChannelsTest, ArgumentErrors) {
  // No a.wav is written, yet the first case expects the channel error, so the channel number is
  // checked before the file is looked for. The getmp3vol case expects getbgmvol in its message.
  const FailureCase cases[] = {
      {"dwave 200, \"a.wav\"", "エラー", "チャンネル番号200は範囲外です。"},
      {"chvol -1, 50", "エラー", "チャンネル番号-1は範囲外です。"},
      {"sevol 101", "エラー", "ボリュームは０～１００です。"},
      {"voicevol -1", "エラー", "ボリュームは０～１００です。"},
      {"bgmvol 101", "エラー", "ボリュームは０～１００です。"},
      {"getsevol $1", "構文エラー", "getsevolの第一引数は数字変数です。"},
      {"getvoicevol 1", "構文エラー", "getvoicevolの第一引数は数字変数です。"},
      {"getmp3vol $1", "構文エラー", "getbgmvolの第一引数は数字変数です。"},
      {"getsevol %4096", "エラー", "変数番号が範囲外をさしています。"},
  };
  for (const FailureCase& c : cases) ExpectGameFailure(c);
}

TEST_F(SoundChannelsTest, VolumesReadBack) {
  // The three volumes differ, so a command that read the wrong one would show. getbgmvol and
  // getmp3vol read the same music volume, hence 55 twice.
  RunGame("voicevol 70\nsevol 30\nbgmvol 55\ngetvoicevol %1\ngetsevol %2\ngetbgmvol %3\ngetmp3vol %4");
  EXPECT_EQ(state.vars.nums[1], 70);
  EXPECT_EQ(state.vars.nums[2], 30);
  EXPECT_EQ(state.vars.nums[3], 55);
  EXPECT_EQ(state.vars.nums[4], 55);
}

TEST_F(SoundChannelsTest, SoundsInArchivesPlayWhereTheyLie) {
  const std::string tone = testing::PcmWav(48000, 1, std::vector<int16_t>(480, 3000));
  Write("00.vl2", test::Vl2Archive({{"v2.wav", tone}}));
  RunGame("dwave 2, \"v2.wav\"");
  // The sound is in the archive and not in the folder, so hearing 3000 shows that it was read from
  // there.
  EXPECT_EQ(Listen(1)[0], 3000);
}

TEST_F(SoundChannelsTest, PackedArchiveEntriesAreUnpackedToPlay) {
  const std::string tone = testing::PcmWav(48000, 1, std::vector<int16_t>(480, 2500));
  Write("arc.vla", test::VlaArchive({{"stored.wav", tone},
                                     {"packed.wav", LzssEncode(tone), 2, static_cast<uint32_t>(tone.size())}}));
  RunGame("dwave 2, \"stored.wav\"\ndwave 3, \"packed.wav\"", "vla");
  // Both channels sound together: 2500 + 2500 = 5000. If the stored or the packed entry failed,
  // only 2500 would be heard.
  EXPECT_EQ(Listen(1)[0], 5000);
}

// An empty entry at offset 0 of a VL2 archive whose other bytes hold a WAV
// (found by its tags were the whole archive read): the entry is empty, and
// nothing plays, on a channel or as music.
TEST_F(SoundChannelsTest, AnEmptyArchiveEntryIsNoSound) {
  const std::string tone = testing::PcmWav(48000, 1, std::vector<int16_t>(480, 3000));
  Write("00.vl2", test::Le32(0) + "\"empty.wav\"" + test::Le32(0) + "e" + tone);
  EXPECT_FALSE(GameFailure("dwave 1, \"empty.wav\"\nbgm \"empty.wav\""));
  EXPECT_FALSE(Mixer().HoldsSound(1));
  // Music can sound in the library's channel or in the music stream, so both are checked.
  EXPECT_FALSE(Mixer().HoldsSound(state.sound.libraryMusicChannel));
  EXPECT_FALSE(Mixer().HoldsSound(kMusicStreamVoice));
}

// A stored entry of no stored bytes that claims an unpacked size: the bytes
// after it belong to the next entry.
TEST_F(SoundChannelsTest, AStoredArchiveEntryIsItsStoredBytes) {
  const std::string tone = testing::PcmWav(48000, 1, std::vector<int16_t>(480, 3000));
  Write("arc.vla", test::VlaArchive({{"empty.wav", "", 0, static_cast<uint32_t>(tone.size())}, {"tone.wav", tone}}));
  EXPECT_FALSE(GameFailure("dwave 2, \"empty.wav\"\ndwave 3, \"tone.wav\"", "vla"));
  EXPECT_FALSE(Mixer().HoldsSound(2));
  EXPECT_TRUE(Mixer().HoldsSound(3));
}

TEST_F(SoundChannelsTest, VoiceShortcutsPlayTheirFiles) {
  WriteTone("voice/abc.wav", 50, 1000);
  // The letters before abc choose the player: dv plays on channel 0, v in the waveform player and
  // mv in the music stream. The rest of the word names the file in the voice folder.
  RunGame("dvabc");
  EXPECT_TRUE(IsChannelPlaying(state, 0));
  RunGame("vabc");
  EXPECT_TRUE(Mixer().IsPlaying(kWaveVoice));
  EXPECT_TRUE(state.sound.waveIsVoice);
  Write("voice/abc.mp3", testing::SilentMp3(10));
  RunGame("mvabc");
  EXPECT_TRUE(Mixer().IsPlaying(kMusicStreamVoice));
  EXPECT_TRUE(state.sound.voiceInMusicPlayer);
}

TEST_F(SoundChannelsTest, AResetStopsLoopingSoundsAndLetsOneShotsFinish) {
  WriteTone("se.wav", 100);
  RunGame("dwave 1, \"se.wav\"\ndwaveloop 2, \"se.wav\"");
  // Called directly, since RunGame makes its reset before the lines that start these sounds.
  ResetAudio(state);
  EXPECT_TRUE(Mixer().IsPlaying(1));
  EXPECT_FALSE(Mixer().HoldsSound(2));
}

TEST_F(SoundChannelsTest, SkipModeDropsNewSoundsUnlessWaveDemoMode) {
  WriteTone("se.wav", 100);
  RunGame("");
  // Skip mode is set once the reset is over, and Continue then plays without another one. The
  // second half sets it again because RunGame has reset the game in between.
  state.text.skipMode = true;
  Continue("dwave 1, \"se.wav\"\nwave \"se.wav\"");
  EXPECT_FALSE(Mixer().HoldsSound(1));
  EXPECT_FALSE(Mixer().HoldsSound(kWaveVoice));
  RunGame("", "mode_wave_demo");
  state.text.skipMode = true;
  Continue("dwave 1, \"se.wav\"\nwave \"se.wav\"");
  EXPECT_TRUE(Mixer().IsPlaying(1));
  EXPECT_TRUE(Mixer().IsPlaying(kWaveVoice));
}

TEST_F(SoundChannelsTest, TheSoundSwitchSilencesNewSounds) {
  WriteTone("se.wav", 100);
  // The switch is set before RunGame, so it has to outlast the game reset for the sound to be
  // dropped.
  state.sound.soundOn = false;
  RunGame("dwave 1, \"se.wav\"");
  EXPECT_FALSE(Mixer().HoldsSound(1));
}

TEST_F(SoundChannelsTest, WithoutASoundCardNothingLoadsAndOnlyMissingFilesAreReported) {
  WriteTone("se.wav", 100);
  Write("odd.mp3", testing::SilentMp3(5));
  state.sound.deviceAvailable = false;
  EXPECT_FALSE(GameFailure("dwave 1, \"se.wav\"\ndwave 2, \"odd.mp3\"\nbgm \"se.wav\"\nwave \"se.wav\""));
  for (int voice = 0; voice < kVoiceCount; ++voice) EXPECT_FALSE(Mixer().HoldsSound(voice)) << voice;
  // Files are looked for even without a device, so a missing one still ends in an error.
  EXPECT_TRUE(GameFailure("dwave 1, \"none.wav\""));
}

TEST_F(SoundChannelsTest, SilencingStopsEveryVoice) {
  WriteTone("se.wav", 100);
  RunGame("dwave 1, \"se.wav\"\nbgm \"se.wav\"\nwave \"se.wav\"");
  SilenceAudio(state);
  for (int voice = 0; voice < kVoiceCount; ++voice) EXPECT_FALSE(Mixer().IsPlaying(voice)) << voice;
}

}  // namespace
}  // namespace velmora
