// Settings of the text subsystem that the define block configures: typing
// speeds, click-wait characters, the default font, the window chips, line
// breaking and the lookback view. A new initialisation cycle keeps them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kMaxWindowChips = 1000;

struct LookbackSettings {
  int32_t maxPages = 16;
  int32_t colour = 0xFFFF40;
  // Pictures of the page buttons: up hovered, up normal, down hovered, down normal.
  std::array<ByteString, 4> buttonTags;
  // With sprite buttons the two sprites' cells 0 and 1 are the normal and
  // hovered look, and the pictures above are not used.
  bool spriteButtons = false;
  int32_t upSprite = 0;
  int32_t downSprite = 0;
};

struct TextSettings {
  // Milliseconds per character for the menu items 低速, 普通, 高速.
  std::array<int32_t, 3> menuSpeeds{40, 10, 0};
  // Range of the text-speed slider dialog.
  int32_t speedSliderMin = 0;
  int32_t speedSliderMax = 100;
  // Range of the auto-mode speed slider dialog.
  int32_t autoSliderMin = 0;
  int32_t autoSliderMax = 100;
  bool clickSkipPage = false;  // a click while typing skips the click waits up to the page wait
  // Two-byte characters after which a click wait is inserted; its margin is
  // the one linepage2 uses (TextState::linepage2Margin).
  ByteString clickstrCharacters;
  // `automode` in the define block: accepted, read without arguments.
  bool autoModeDeclared = false;

  ByteString defaultFace = Sjis("ＭＳ ゴシック");
  std::vector<int32_t> windowChips;  // sprites shown and hidden with the window
  ByteString fontLibrary;            // `dllfont`: draws text sprites; empty = none

  ByteString noStartCharacters = Sjis("、。，．・？！゛゜ヽヾゝゞ々ー）］｝」』");
  ByteString noEndCharacters = Sjis("（［｛「『");

  LookbackSettings lookback;
};

}  // namespace velmora
