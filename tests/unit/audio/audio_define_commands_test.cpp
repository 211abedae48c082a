/*
 * Runs the audio commands of a define block and compares the settings they leave in `state.audio`,
 * the volumes of the mixer's channels and the errors for bad arguments. Scripts give volumes from
 * 0 to 100, but the settings hold attenuation, which is 100 minus the volume.
 */
#include "audio/audio_define_commands.h"

#include "../define_block_fixture.h"

namespace velmora {
namespace {

using AudioDefineTest = DefineBlockFixture;

TEST_F(AudioDefineTest, VolumesBecomeAttenuationsOnTheirChannels) {
  // Volume 80 is attenuation 20, and 20 * -25 = -500 on channel 0; volume 70 is 30, and so -750.
  RunDefineBlock("defvoicevol 80\ndefsevol 70\ndefmp3vol 60");
  const AudioSettings& audio = state.audio;
  EXPECT_EQ(audio.voiceAttenuation, 20);
  EXPECT_EQ(audio.soundEffectAttenuation, 30);
  EXPECT_EQ(audio.musicAttenuation, 40);
  EXPECT_EQ(audio.baseMusicAttenuation, 40);
  // -25 hundredths of a decibel per step of attenuation.
  const platform::Mixer& mixer = *state.sound.mixer;
  EXPECT_EQ(mixer.Volume(0), -500);
  // defsevol reaches the loopbgm channels 198 and 199 as well.
  for (const int channel : {1, 10, 197, 198, 199}) EXPECT_EQ(mixer.Volume(channel), -750) << channel;
}

TEST_F(AudioDefineTest, DefbgmvolSetsTheMusicAndItsBase) {
  // Both commands write the same two fields, so the last one decides: 100 - 25 = 75.
  RunDefineBlock("defbgmvol 100 : defmp3vol 0 : defbgmvol 25");
  EXPECT_EQ(state.audio.musicAttenuation, 75);
  EXPECT_EQ(state.audio.baseMusicAttenuation, 75);
}

TEST_F(AudioDefineTest, SystemSoundsAndSwitchesAreStored) {
  // The click, choice and menu sounds fill fixed slots, and an empty string is accepted as a
  // slot's value. Repeated soundpressplgin commands add to a list in script order.
  RunDefineBlock(
      "clickvoice \"click.wav\", \"page.wav\"\n"
      "selectvoice \"open.wav\", \"over.wav\", \"\"\n"
      "menuselectvoice \"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\"\n"
      "lookbackvoice \"turn.wav\"\n"
      "soundpressplgin \"nbz.dll|nbz\" : soundpressplgin \"mod.dll|mod\"\n"
      "nodv : dsound : delbgmvol\n");
  const AudioSettings& audio = state.audio;
  EXPECT_EQ(audio.clickSounds, (std::array<ByteString, 2>{"click.wav", "page.wav"}));
  EXPECT_EQ(audio.choiceSounds, (std::array<ByteString, 3>{"open.wav", "over.wav", ""}));
  EXPECT_EQ(audio.menuSounds, (std::array<ByteString, 7>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(audio.lookbackSound, "turn.wav");
  EXPECT_EQ(audio.soundPlugins, (std::vector<ByteString>{"nbz.dll|nbz", "mod.dll|mod"}));
  EXPECT_TRUE(audio.missingSoundIgnored);
  EXPECT_TRUE(audio.soundDeviceRequested);
  EXPECT_TRUE(audio.musicSliderRemoved);
}

TEST_F(AudioDefineTest, ArgumentErrors) {
  // 101 and -1 lie just outside the accepted range. Six of the seven menu sounds fail on the
  // missing comma, not on a missing string.
  const FailureCase cases[] = {
      {"defvoicevol 101", "エラー", "ボリュームは０～１００です。"},
      {"defsevol -1", "エラー", "ボリュームは０～１００です。"},
      {"defbgmvol 200", "エラー", "ボリュームは０～１００です。"},
      {"defmp3vol loud", "構文エラー", "数字がくるべきところに数字がありません。"},
      {"clickvoice \"click.wav\"", "構文エラー", "コンマが必要なところにコンマが有りません。"},
      {"menuselectvoice \"1\", \"2\", \"3\", \"4\", \"5\", \"6\"", "構文エラー",
       "コンマが必要なところにコンマが有りません。"},
      {"lookbackvoice 3", "構文エラー", "文字列が来るべきところに文字列がありません。"},
  };
  for (const FailureCase& c : cases) ExpectFailure(c.script, c.caption, c.message);
}

}  // namespace
}  // namespace velmora
