// Restoring "envdata": stored settings, and the menu commands the window
// procedure runs to apply the rest.
#include <gtest/gtest.h>

#include "../platform/test_platform.h"
#include "../script/game_folder.h"
#include "persist/environment_file.h"
#include "persist/global_files.h"
#include "persist/persist_bytes.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

// Fields stand in file order, and the defaults let a test name only the items it changes.
struct Items {
  int32_t fullScreen = 0;
  int32_t soundOn = 1;
  int32_t speed = 1;
  int32_t pageMode = 0;
  ByteString face = {};
  int32_t cdOn = 1;
  ByteString drive = {};
  int32_t voice = 0;
  int32_t effects = 0;
  int32_t music = 0;
  int32_t skipReadOnly = 1;
  int32_t bgmDown = 0;
  ByteString saveDirectory = {};
  int32_t autoTime = 0;
};

// Builds the record independently of ComposeEnvironment. Fields carry no tags, so position alone
// decides which setting a value reaches. The default Items give 47 bytes: eleven four-byte
// integers and three empty strings of one NUL each.
std::string Compose(const Items& i) {
  PersistWriter out;
  for (const int32_t n : {i.fullScreen, i.soundOn, i.speed, i.pageMode}) out.AppendInt(n);
  out.AppendString(i.face);
  out.AppendInt(i.cdOn);
  out.AppendString(i.drive);
  for (const int32_t n : {i.voice, i.effects, i.music, i.skipReadOnly, i.bgmDown}) out.AppendInt(n);
  out.AppendString(i.saveDirectory);
  out.AppendInt(i.autoTime);
  return out.Bytes();
}

class EnvironmentRestoreTest : public ::testing::Test {
 protected:
  // The platform has to be attached before a restore, because applying full screen reaches it. It
  // is declared before the state, so it also outlives the state that points to it.
  EnvironmentRestoreTest() { state.platform = &platform; }

  void Restore(const std::string& bytes) {
    folder.Write("envdata", bytes);
    // Dropped after the write, so that the lookup cannot rely on a listing taken before the file
    // existed.
    platform::ForgetFolderListings();
    RestoreEnvironment(state, ReadEnvironmentFile());
  }

  testing::GameFolder folder;
  testing::TestPlatform platform;
  EngineState state;
};

TEST_F(EnvironmentRestoreTest, SettingsAreStoredAndTheMenuCommandsRun) {
  // Each item named here differs from its default in Items; soundOn and cdOn are left at 1.
  const Items items{.fullScreen = 1,
                    .speed = 2,
                    .pageMode = 1,
                    .face = "Face",
                    .drive = "E:",
                    .voice = 10,
                    .effects = 20,
                    .music = 30,
                    .skipReadOnly = 0,
                    .bgmDown = 2,
                    .saveDirectory = "save",
                    .autoTime = 99999};
  // A nonzero start shows that 99999 really stores 0 and is not just skipped.
  state.text.autoModeTimeMs = 500;
  Restore(Compose(items));
  EXPECT_TRUE(state.window.fullScreen);
  EXPECT_TRUE(platform.fullScreen);
  EXPECT_EQ(state.text.menuSpeedIndex, 2);
  EXPECT_TRUE(state.text.pageMode);
  EXPECT_FALSE(state.text.skipReadTextOnly);
  EXPECT_EQ(state.textWindow.configuredFace, "Face");
  EXPECT_EQ(state.textWindow.activeFace, "Face");
  EXPECT_EQ(state.environment.cdDrive, "E:");
  EXPECT_EQ(state.environment.bgmDownMode, 2);
  EXPECT_EQ(state.text.autoModeTimeMs, 0);  // 99999 stands for 0
  EXPECT_EQ(state.audio.voiceAttenuation, 10);
  EXPECT_EQ(state.audio.soundEffectAttenuation, 20);
  EXPECT_EQ(state.audio.baseMusicAttenuation, 30);
  // The one stored music value sets both the base and the current attenuation.
  EXPECT_EQ(state.audio.musicAttenuation, 30);
  EXPECT_EQ(state.persist.saveDirectory, "save");
  // Written back, the record is the same.
  EXPECT_EQ(ComposeEnvironment(state), Compose(items));
}

TEST_F(EnvironmentRestoreTest, AbsentAutoTimeAndAnUnknownSpeedChangeNothing) {
  Items items;
  // Speed 3 is outside the known choices, and autoTime keeps its default 0, which counts as
  // absent. The values 0 and 500 set below must therefore survive.
  items.speed = 3;
  state.text.menuSpeedIndex = 0;
  state.text.autoModeTimeMs = 500;
  Restore(Compose(items));
  EXPECT_EQ(state.text.menuSpeedIndex, 0);
  EXPECT_EQ(state.text.autoModeTimeMs, 500);
}

TEST_F(EnvironmentRestoreTest, WithoutTheFileNothingHappens) {
  state.audio.voiceAttenuation = 40;
  state.persist.saveDirectory = "kept";
  // A missing file gives an empty optional, which both functions below accept and treat as nothing
  // to do.
  const std::optional<EnvironmentRecord> environment = ReadEnvironmentFile();
  EXPECT_FALSE(environment.has_value());
  TakeSaveDirectorySetting(state, environment);
  RestoreEnvironment(state, environment);
  EXPECT_EQ(state.persist.saveDirectory, "kept");
  EXPECT_EQ(state.audio.voiceAttenuation, 40);
  // An empty message queue shows that no menu command was posted either.
  platform::Message message;
  EXPECT_FALSE(platform.PeekMessage(message));
}

TEST_F(EnvironmentRestoreTest, TheSaveDirectoryIsReadBeforeTheDefineBlock) {
  Items items;
  items.saveDirectory = "dir";
  items.voice = 70;
  folder.Write("envdata", Compose(items));
  platform::ForgetFolderListings();
  // Only this early step runs here, without RestoreEnvironment, so the voice value 70 in the
  // record must not reach the audio state.
  TakeSaveDirectorySetting(state, ReadEnvironmentFile());
  EXPECT_EQ(state.persist.saveDirectory, "dir");
  EXPECT_EQ(state.audio.voiceAttenuation, 0);  // nothing else is taken yet
}

}  // namespace
}  // namespace velmora
