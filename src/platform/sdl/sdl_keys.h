// SDL key symbols in the engine's terms: the virtual-key code of a key, and
// the character a press of it types when the key has no text of its own.
#pragma once

#include <SDL_keycode.h>

namespace velmora::platform {

// The virtual-key code (key_codes.h) of the key, or 0 for a key the engine has no code for.
int VirtualKeyOfSdlKey(SDL_Keycode key);

// Return 13, Escape 27, Tab 9, Backspace 8, Space 32; 0 for every other key
// (their characters come from text input).
int CharacterOfSdlKey(SDL_Keycode key);

}  // namespace velmora::platform
