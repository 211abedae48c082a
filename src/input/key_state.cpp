/*
 * Answers whether a key is held and turns the key names used in scripts into key codes. The skip
 * key test builds on the focus-checked key test, so it too is false while the window is in the
 * background.
 */
#include "input/key_state.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

struct KeyName {
  std::string_view name;
  int code;
};

// Names are in upper case because the lookup upper-cases its input first. Two names may share a
// code, as RETURN and ENTER do.
constexpr KeyName kKeyNames[] = {
    {"ESC", platform::kKeyEscape},
    {"CTRL", platform::kKeyControl},
    {"UP", platform::kKeyUp},
    {"DOWN", platform::kKeyDown},
    {"LEFT", platform::kKeyLeft},
    {"RIGHT", platform::kKeyRight},
    {"F1", 0x70},
    {"F2", 0x71},
    {"F3", 0x72},
    {"F4", 0x73},
    {"F5", 0x74},
    {"F6", 0x75},
    {"F7", 0x76},
    {"F8", 0x77},
    {"F9", 0x78},
    {"F10", 0x79},
    {"F11", 0x7A},
    {"F12", 0x7B},
    {"RETURN", platform::kKeyReturn},
    {"ENTER", platform::kKeyReturn},
    {"PAGEUP", platform::kKeyPageUp},
    {"SPACE", platform::kKeySpace},
    {"PAGEDOWN", platform::kKeyPageDown},
    {"SHIFT", platform::kKeyShift},
};

// Longer names were cut to this many bytes before the comparison.
constexpr size_t kMaxNameBytes = 63;

}  // namespace

bool KeyHeld(EngineState& state, int keyCode) {
  return state.platform->HasKeyboardFocus() && state.platform->KeyHeld(keyCode);
}

bool SkipKeyHeld(EngineState& state) {
  if (!KeyHeld(state, platform::kKeyControl)) return false;
  return !state.defineSettings.skipKeyNeedsAlt || KeyHeld(state, platform::kKeyAlt);
}

int KeyCodeOfName(std::string_view name) {
  if (name.empty()) return 0;
  // "a" and "A" both give 65. The cast keeps bytes from 0x80 up from becoming negative codes.
  if (name.size() == 1) return static_cast<unsigned char>(UpperAscii(name[0]));
  char upper[kMaxNameBytes];
  // The cut keeps the copy inside the fixed buffer.
  const size_t length = std::min(name.size(), kMaxNameBytes);
  for (size_t i = 0; i < length; ++i) upper[i] = UpperAscii(name[i]);
  const std::string_view cut(upper, length);
  for (const KeyName& key : kKeyNames) {
    if (key.name == cut) return key.code;
  }
  return 0;
}

}  // namespace velmora
