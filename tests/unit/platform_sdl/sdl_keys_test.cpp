/*
 * Checks two independent lookups that take an SDL keycode: one gives the virtual key code, the
 * other the character the key types by itself. In both, 0 means there is nothing to report.
 * Letters have a key code but no character here, since their characters arrive as SDL text input
 * events.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/key_codes.h"

namespace velmora::platform {
namespace {

TEST(VirtualKeyOfSdlKey, TranslatesTheKeysScriptsTest) {
  // Several SDL keys may share one code: left and right modifiers are not told apart, and keypad
  // Enter counts as Return. Function keys run on from 0x70, so F10 is 0x70 + 9 = 0x79.
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_a, 'A'},
      {SDLK_m, 'M'},
      {SDLK_z, 'Z'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      {SDLK_F1, 0x70},
      {SDLK_F10, 0x79},
      {SDLK_F12, 0x7B},
      {SDLK_RETURN, kKeyReturn},
      {SDLK_KP_ENTER, kKeyReturn},
      {SDLK_SPACE, kKeySpace},
      {SDLK_ESCAPE, kKeyEscape},
      {SDLK_TAB, kKeyTab},
      {SDLK_BACKSPACE, kKeyBackspace},
      {SDLK_UP, kKeyUp},
      {SDLK_DOWN, kKeyDown},
      {SDLK_LEFT, kKeyLeft},
      {SDLK_RIGHT, kKeyRight},
      {SDLK_PAGEUP, kKeyPageUp},
      {SDLK_PAGEDOWN, kKeyPageDown},
      {SDLK_HOME, kKeyHome},
      {SDLK_END, kKeyEnd},
      {SDLK_INSERT, kKeyInsert},
      {SDLK_DELETE, kKeyDelete},
      {SDLK_LSHIFT, kKeyShift},
      {SDLK_RSHIFT, kKeyShift},
      {SDLK_LCTRL, kKeyControl},
      {SDLK_RCTRL, kKeyControl},
      {SDLK_LALT, kKeyAlt},
      {SDLK_RALT, kKeyAlt},
  };
  for (const auto& [sdl, code] : cases) {
    EXPECT_EQ(VirtualKeyOfSdlKey(sdl), code) << SDL_GetKeyName(sdl);
  }
}

TEST(VirtualKeyOfSdlKey, KeysWithoutACodeGiveZero) {
  for (const SDL_Keycode sdl : {SDLK_UNKNOWN, SDLK_F13, SDLK_CAPSLOCK, SDLK_KP_1, SDLK_EXCLAIM, SDLK_LGUI}) {
    EXPECT_EQ(VirtualKeyOfSdlKey(sdl), 0) << SDL_GetKeyName(sdl);
  }
}

TEST(CharacterOfSdlKey, OnlyKeysWithoutTextTypeACharacter) {
  // A keycode's own value is not enough to decide: SDLK_a is 97 and SDLK_DELETE is 127, yet both
  // must give 0. Space gives 32 although SDL also sends text for it, so the event translation has
  // to drop that second space.
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_TAB, 9}, {SDLK_BACKSPACE, 8}, {SDLK_SPACE, 32},
      {SDLK_a, 0},       {SDLK_1, 0},         {SDLK_UP, 0},      {SDLK_F1, 0},  {SDLK_LSHIFT, 0},    {SDLK_DELETE, 0},
  };
  for (const auto& [sdl, character] : cases) {
    EXPECT_EQ(CharacterOfSdlKey(sdl), character) << SDL_GetKeyName(sdl);
  }
}

}  // namespace
}  // namespace velmora::platform
