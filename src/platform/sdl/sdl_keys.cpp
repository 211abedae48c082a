#include "platform/sdl/sdl_keys.h"

#include "platform/key_codes.h"

namespace velmora::platform {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int code;
};

// Left and right Shift, Control and Alt share one code each, as the engine tests them.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_RETURN, kKeyReturn}, {SDLK_KP_ENTER, kKeyReturn}, {SDLK_SPACE, kKeySpace},
    {SDLK_ESCAPE, kKeyEscape}, {SDLK_TAB, kKeyTab},         {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_UP, kKeyUp},         {SDLK_DOWN, kKeyDown},       {SDLK_LEFT, kKeyLeft},
    {SDLK_RIGHT, kKeyRight},   {SDLK_PAGEUP, kKeyPageUp},   {SDLK_PAGEDOWN, kKeyPageDown},
    {SDLK_HOME, kKeyHome},     {SDLK_END, kKeyEnd},         {SDLK_INSERT, kKeyInsert},
    {SDLK_DELETE, kKeyDelete}, {SDLK_LSHIFT, kKeyShift},    {SDLK_RSHIFT, kKeyShift},
    {SDLK_LCTRL, kKeyControl}, {SDLK_RCTRL, kKeyControl},   {SDLK_LALT, kKeyAlt},
    {SDLK_RALT, kKeyAlt},
};

}  // namespace

int VirtualKeyOfSdlKey(SDL_Keycode key) {
  // Letter keys report the lower-case letter; their codes are the upper-case one.
  if (key >= SDLK_a && key <= SDLK_z) return kKeyA + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return kKeyDigit0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return kKeyF1 + (key - SDLK_F1);
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.sdl == key) return pair.code;
  }
  return 0;
}

int CharacterOfSdlKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\r';
    case SDLK_ESCAPE:
      return 0x1B;
    case SDLK_TAB:
      return '\t';
    case SDLK_BACKSPACE:
      return '\b';
    case SDLK_SPACE:
      return ' ';
    default:
      return 0;
  }
}

}  // namespace velmora::platform
