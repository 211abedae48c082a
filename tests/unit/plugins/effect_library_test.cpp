// Effect type 99 against a real shared object: what the library is given,
// and what the engine does before and after it.
#include <gtest/gtest.h>

#include <cstring>

#include "../archive/archive_fixture.h"
#include "../platform/test_platform.h"
#include "graphics/pixel_access.h"
#include "graphics/run_effect.h"
#include "platform/shared_library.h"

namespace velmora {
namespace {

const std::string kFixtures = VELMORA_PLUGIN_FIXTURES;

// Each test starts with an 8 × 4 screen filled with white, so pixels copied to the display surface
// stand out from untouched ones. The plug-in is stored as Wipe.so while the tests ask for
// Wipe.dll, which also exercises the mapping of the extension.
class EffectLibraryTest : public ArchiveFixture {
 protected:
  EffectLibraryTest() {
    state.platform = &platform;
    state.graphics.screenWidth = 8;
    state.graphics.screenHeight = 4;
    CreateScreenSurfaces(state.graphics);
    Surface& screen = state.graphics.screen;
    std::memset(screen.pixels.data(), 0xFF, screen.pixels.size());
    Write("fx/Wipe.so", Contents(kFixtures + "/test_effect_plugin.so"));
  }
  // Reads back what the plug-in recorded about its last call. This relies on OpenSharedLibrary
  // reaching the same loaded library that RunEffect used. The cast is unchecked, so Function must
  // match the exported signature exactly.
  template <typename Function>
  Function Entry(const char* name) {
    return reinterpret_cast<Function>(platform::OpenSharedLibrary("fx/Wipe.dll")->FindSymbol(name));
  }

  testing::TestPlatform platform;
};

TEST_F(EffectLibraryTest, TheLibraryDrawsThenTheNewPictureIsShown) {
  state.effects.blankTime = 7;
  // The bounds are left, top, right, bottom with the last two inclusive. Right is cut from 20 to
  // 7, the last column of the 8-pixel screen, while bottom 2 still covers row 2.
  RunEffect(state, 99, 40, "fx\\Wipe.dll/soft,3", PixelBounds{1, 0, 20, 2});
  EXPECT_STREQ(Entry<const char* (*)()>("TestLastEffectParameters")(), "soft,3");
  EXPECT_EQ(Entry<int32_t (*)()>("TestLastEffectDuration")(), 40);
  const int32_t* rect = Entry<const int32_t* (*)()>("TestLastEffectRect")();
  EXPECT_EQ((std::vector<int32_t>{rect[0], rect[1], rect[2], rect[3]}), (std::vector<int32_t>{1, 0, 7, 2}));
  // The rectangle is new on the display surface; the row below it is not.
  EXPECT_EQ(PixelAt(state.graphics.display, 7, 2), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(state.graphics.display, 7, 3), Bgr{});
  // The clock ends at the 40 of the effect plus the blankTime of 7.
  EXPECT_EQ(platform.now, 47u);
}

TEST_F(EffectLibraryTest, SpeedAndSkippingShortenOrSkipTheLibrary) {
  state.effects.speed = kEffectSpeedDouble;
  // The first `/` ends the library name, so folders are written with `\\`.
  RunEffect(state, 99, 40, "fx\\Wipe.dll", std::nullopt);
  // Double speed halves the requested duration, 40 / 2 = 20.
  EXPECT_EQ(Entry<int32_t (*)()>("TestLastEffectDuration")(), 20);
  EXPECT_STREQ(Entry<const char* (*)()>("TestLastEffectParameters")(), "");

  state.effects.speed = kEffectSpeedAtOnce;
  RunEffect(state, 99, 40, "fx\\Wipe.dll/again", std::nullopt);
  // Still the empty parameters of the previous call: had the library run again, this would read
  // "again".
  EXPECT_STREQ(Entry<const char* (*)()>("TestLastEffectParameters")(), "");
  EXPECT_EQ(PixelAt(state.graphics.display, 0, 3), (Bgr{255, 255, 255}));
}

TEST_F(EffectLibraryTest, ALibraryWithoutEffectIsAnError) {
  Write("fx/Other.so", Contents(kFixtures + "/test_picture_plugin.so"));
  // The first library opens but is a picture plug-in without the effect entry point, the second
  // does not exist. Both must end in the same message.
  for (const char* name : {"fx\\Other.dll/x", "fx\\Missing.dll"}) {
    const std::optional<FatalError> error = Failure([&] { RunEffect(state, 99, 10, name, std::nullopt); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->message, Sjis("エフェクトに指定したDLLが不正です")) << name;
  }
}

}  // namespace
}  // namespace velmora
