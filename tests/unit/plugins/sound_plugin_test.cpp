// The calling contract of the sound plug-ins of `soundpressplgin`, checked
// against a real shared object: "expand" converts a file of its extension
// into a WAV in the temporary folder, which then plays and is deleted.
#include <gtest/gtest.h>

#include <filesystem>

#include "../archive/archive_bytes.h"
#include "../audio/audio_fixture.h"

namespace velmora {
namespace {

const std::string kFixtures = VELMORA_PLUGIN_FIXTURES;

// Puts the sound plug-in into the game folder and gives the engine a temporary folder of its own,
// so that a test can tell whether a converted file was left behind.
class SoundPluginTest : public AudioFixture {
 protected:
  SoundPluginTest() {
    const std::string plugin = kFixtures + "/test_sound_plugin.so";
    // The library is stored as `tone.so` while the scripts ask for `tone.dll`, so these tests also
    // depend on the engine mapping one name to the other.
    Write("tone.so", ReadHostFile(plugin));
    state.startup.tempFolder = (std::filesystem::current_path() / "tmp").string();
    std::filesystem::create_directories(state.startup.tempFolder);
  }
  // Reads in binary mode, since the shared object has to be copied byte for byte to be loadable.
  static std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool TemporaryFolderIsEmpty() const { return std::filesystem::is_empty(state.startup.tempFolder); }
};

TEST_F(SoundPluginTest, AFileOfThePluginsExtensionPlaysConverted) {
  Write("se.ton", "TONE 1234 10");
  RunGame("dwave 2, \"se.ton\"\nwave \"se.ton\"", "soundpressplgin \"tone.dll|TON\"");
  // `dwave` and `wave` play the same tone at once, so the first mixed sample is 1234 + 1234 =
  // 2468. A single voice would give 1234.
  EXPECT_EQ(Listen(1)[0], 2 * 1234);
  EXPECT_TRUE(TemporaryFolderIsEmpty()) << "the converted file is deleted";
}

TEST_F(SoundPluginTest, AnEntryOfAnArchiveIsCopiedOutForThePlugin) {
  Write("00.vl2", test::Vl2Archive({{"se.ton", "TONE 777 10"}}));
  // The plug-in works on files, so an archive entry has to become one first. The empty folder
  // afterwards shows that neither the copy nor the WAV stays.
  RunGame("dwave 2, \"se.ton\"", "soundpressplgin \"tone.dll|ton\"");
  EXPECT_EQ(Listen(1)[0], 777);
  EXPECT_TRUE(TemporaryFolderIsEmpty());
}

TEST_F(SoundPluginTest, WithoutAPluginTheExtensionIsALoadError) {
  Write("se.ton", "TONE 1234 10");
  const auto error = GameFailure("dwave 2, \"se.ton\"");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, Sjis("ファイルse.tonを開けません。"));
  // With `nodv` in the define block the same unreadable file no longer stops the game.
  EXPECT_FALSE(GameFailure("dwave 2, \"se.ton\"", "nodv"));
}

TEST_F(SoundPluginTest, APluginWithoutExpandPlaysNothing) {
  Write("se.ton", "TONE 1234 10");
  // This library loads but stands for a plug-in that lacks `expand`. The script must run on
  // without an error, and both voices must stay empty.
  Write("other.so", ReadHostFile(kFixtures + "/test_picture_plugin.so"));
  EXPECT_FALSE(GameFailure("dwave 2, \"se.ton\"\nwave \"se.ton\"", "soundpressplgin \"other.dll|ton\""));
  EXPECT_FALSE(Mixer().HoldsSound(2));
  EXPECT_FALSE(Mixer().HoldsSound(kWaveVoice));
}

}  // namespace
}  // namespace velmora
