// Key tests as every wait and command makes them: keys count as held only
// while the game window has the keyboard focus.
#pragma once

#include <string_view>

namespace velmora {

struct EngineState;

bool KeyHeld(EngineState& state, int keyCode);
// Ctrl, and Alt as well after `ctrlalt`.
bool SkipKeyHeld(EngineState& state);

// The key code a script names: one character is its upper-cased code, a
// longer name is looked up in the key-name table (at most its first 63
// bytes). 0 for an empty or unknown name.
int KeyCodeOfName(std::string_view name);

}  // namespace velmora
