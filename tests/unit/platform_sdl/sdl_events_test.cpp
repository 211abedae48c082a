// Event translation and the clock of the windowed backend, run on SDL's dummy
// video driver: events are pushed into SDL's queue and read back as messages.
#include <SDL.h>
#include <gtest/gtest.h>
#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/run_timeout.h"
#include "platform/sdl/sdl_platform.h"

namespace velmora::platform {
namespace {

class SdlEventsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // No desktop session is needed: keep SDL off the session bus, whose
    // buffers libdbus keeps after SDL quits (the leak checker would report them).
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  }

  static void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }

  static void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
  }

  static std::vector<Message> TakeAll(Platform& platform) {
    std::vector<Message> messages;
    for (Message m; platform.TakeMessage(m);) messages.push_back(m);
    return messages;
  }
};

TEST_F(SdlEventsTest, KeysBecomeKeyDownCharKeyUp) {
  SdlPlatform platform({});
  PushKey(SDL_KEYDOWN, SDLK_RETURN);
  PushKey(SDL_KEYUP, SDLK_RETURN);
  PushKey(SDL_KEYDOWN, SDLK_a);  // its character comes from text input, not from the key
  PushText("a");
  PushKey(SDL_KEYUP, SDLK_a);
  PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);  // no code: dropped
  const std::vector<Message> m = TakeAll(platform);
  ASSERT_EQ(m.size(), 6u);
  const std::pair<MessageKind, int> expected[] = {
      {MessageKind::KeyDown, kKeyReturn}, {MessageKind::Char, 13},  {MessageKind::KeyUp, kKeyReturn},
      {MessageKind::KeyDown, 'A'},        {MessageKind::Char, 'a'}, {MessageKind::KeyUp, 'A'},
  };
  for (size_t i = 0; i < m.size(); ++i) {
    EXPECT_EQ(m[i].kind, expected[i].first) << i;
    EXPECT_EQ(m[i].key, expected[i].second) << i;
  }
}

TEST_F(SdlEventsTest, KeyStateFollowsTakenMessages) {
  SdlPlatform platform({});
  PushKey(SDL_KEYDOWN, SDLK_RCTRL);
  TakeAll(platform);
  EXPECT_TRUE(platform.KeyHeld(kKeyControl));
  PushKey(SDL_KEYUP, SDLK_RCTRL);
  TakeAll(platform);
  EXPECT_FALSE(platform.KeyHeld(kKeyControl));
}

TEST_F(SdlEventsTest, SpaceTypesOnceAndAltSuppressesCharacters) {
  SdlPlatform platform({});
  PushKey(SDL_KEYDOWN, SDLK_SPACE);
  PushText(" ");  // the text event of the same press must not type it again
  PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  std::vector<MessageKind> kinds;
  for (const Message& m : TakeAll(platform)) kinds.push_back(m.kind);
  EXPECT_EQ(kinds, (std::vector{MessageKind::KeyDown, MessageKind::Char, MessageKind::KeyDown}));
}

TEST_F(SdlEventsTest, TextInputKeepsPrintableAscii) {
  SdlPlatform platform({});
  PushText("xY!");
  PushText("\xC3\xA9\t~");  // é and a tab are dropped
  std::vector<int> chars;
  for (const Message& m : TakeAll(platform)) {
    EXPECT_EQ(m.kind, MessageKind::Char);
    chars.push_back(m.key);
  }
  EXPECT_EQ(chars, (std::vector<int>{'x', 'Y', '!', '~'}));
}

TEST_F(SdlEventsTest, MouseButtonsAndWheel) {
  SdlPlatform platform({});
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 12;
  event.motion.y = 34;
  SDL_PushEvent(&event);
  for (const auto& [type, button] : {std::pair{SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT},
                                     {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT},
                                     {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE},
                                     {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1}}) {
    event = SDL_Event{};
    event.type = type;
    event.button.button = static_cast<Uint8>(button);
    event.button.x = 5;
    event.button.y = 6;
    SDL_PushEvent(&event);
  }
  for (const auto& [y, direction] :
       {std::pair{2, SDL_MOUSEWHEEL_NORMAL}, {1, SDL_MOUSEWHEEL_FLIPPED}, {0, SDL_MOUSEWHEEL_NORMAL}}) {
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = y;
    event.wheel.direction = static_cast<Uint32>(direction);
    SDL_PushEvent(&event);
  }
  const std::vector<Message> m = TakeAll(platform);
  ASSERT_EQ(m.size(), 6u);  // the X1 button and the sideways scroll are dropped
  EXPECT_EQ(m[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(m[0].x, 12);
  EXPECT_EQ(m[0].y, 34);
  EXPECT_EQ(platform.MouseX(), 12);
  const std::pair<MessageKind, MouseButton> buttons[] = {{MessageKind::ButtonDown, MouseButton::Left},
                                                         {MessageKind::ButtonUp, MouseButton::Right},
                                                         {MessageKind::ButtonUp, MouseButton::Middle}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(m[i + 1].kind, buttons[i].first);
    EXPECT_EQ(m[i + 1].button, buttons[i].second);
    EXPECT_EQ(m[i + 1].x, 5);
    EXPECT_EQ(m[i + 1].y, 6);
  }
  EXPECT_EQ(m[4].kind, MessageKind::Wheel);
  EXPECT_EQ(m[4].wheelNotches, 2);
  EXPECT_EQ(m[5].wheelNotches, -1);
}

TEST_F(SdlEventsTest, ScriptedInputIsFedOnlyWhenNothingArrived) {
  std::optional<ScriptedInputError> error;
  RunOptions options;
  options.events = ParseScriptedInput("key ESCAPE\nquit\n", error);
  SdlPlatform platform(std::move(options));
  ASSERT_FALSE(error);
  PushKey(SDL_KEYDOWN, SDLK_F5);
  Message m;
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_EQ(m.key, kKeyF1 + 4);  // the real key first, the script waits
  ASSERT_TRUE(platform.TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyDown);
  EXPECT_EQ(m.key, kKeyEscape);
  // `quit` closes the window and answers the question it raises without a box.
  std::vector<MessageKind> kinds;
  for (const Message& rest : TakeAll(platform)) kinds.push_back(rest.kind);
  EXPECT_EQ(kinds, (std::vector{MessageKind::Char, MessageKind::KeyUp, MessageKind::Close}));
  EXPECT_EQ(platform.ShowMessageBox("", "", MessageBoxButtons::YesNo, MessageBoxIcon::Question), MessageBoxResult::Yes);
}

TEST_F(SdlEventsTest, MaxTimeEndsTheRunOnTheRealClock) {
  RunOptions options;
  options.maxTimeMs = 30;
  SdlPlatform platform(std::move(options));
  const uint32_t start = SDL_GetTicks();
  EXPECT_NO_THROW(platform.Now());
  EXPECT_THROW(platform.Sleep(10'000), RunTimeout);  // cut short at the deadline
  EXPECT_LT(SDL_GetTicks() - start, 1000u);
  EXPECT_THROW(platform.Now(), RunTimeout);
  Message m;
  EXPECT_THROW(platform.TakeMessage(m), RunTimeout);
}

// The last good picture is kept (repacked from its padded rows) for scripted
// screenshots; malformed ones are ignored.
TEST_F(SdlEventsTest, ScreenshotShowsTheLastGoodPicture) {
  const std::string path = testing::TempDir() + "sdl_platform_screenshot.png";
  std::optional<ScriptedInputError> error;
  RunOptions options;
  options.events = ParseScriptedInput("screenshot " + path + "\n", error);
  SdlPlatform platform(std::move(options));
  // 2 × 2, rows of 12 bytes, bottom row first: blue, green / red, white.
  const uint8_t pixels[24] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255};
  platform.Present(DisplayImage{pixels, 2, 2, 12});
  for (const DisplayImage& bad :
       {DisplayImage{nullptr, 2, 2, 8}, DisplayImage{pixels, 2, 2, 5}, DisplayImage{pixels, 0, 2, 8},
        DisplayImage{pixels, -2, 2, 8}, DisplayImage{pixels, 100000, 1, 300000}}) {
    platform.Present(bad);
  }
  Message m;
  EXPECT_FALSE(platform.TakeMessage(m));

  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_file(ctx, file);
  spng_ihdr header{};
  ASSERT_EQ(spng_get_ihdr(ctx, &header), 0);
  EXPECT_EQ(header.width, 2u);
  EXPECT_EQ(header.height, 2u);
  uint8_t rgb[12] = {};
  ASSERT_EQ(spng_decode_image(ctx, rgb, sizeof rgb, SPNG_FMT_RGB8, 0), 0);
  spng_ctx_free(ctx);
  std::fclose(file);
  std::remove(path.c_str());
  // Top row first: red, white / blue, green.
  const uint8_t expected[12] = {255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 255, 0};
  EXPECT_TRUE(std::equal(std::begin(rgb), std::end(rgb), std::begin(expected)));
}

}  // namespace
}  // namespace velmora::platform
