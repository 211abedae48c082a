// The button table that button waits hit-test, the button picture that
// picture buttons cut their highlighted look from, and the options of the
// next wait.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/image_slot.h"
#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kMaxButtons = 512;
// `delbtn` moves a button here, where no pointer inside the screen hits it.
constexpr int32_t kDisabledButtonX = 999;

enum class ButtonKind : uint8_t {
  Picture,         // highlighted look cut from the button picture
  Sprite,          // cell 1 while hovered
  ExtendedSprite,  // cell 1 and a hover command while hovered
  Choice,          // a custom choice's text, in the choice colours
};

struct Button {
  int32_t number = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  ButtonKind kind = ButtonKind::Picture;
  int32_t sourceX = 0;  // picture buttons
  int32_t sourceY = 0;
  int32_t sprite = 0;  // sprite-based buttons
  int32_t choice = 0;  // choice buttons: the custom choice's index
  ByteString hoverCommand;

  int32_t Right() const { return x + width - 1; }
  int32_t Bottom() const { return y + height - 1; }
  bool SpriteBased() const { return kind == ButtonKind::Sprite || kind == ButtonKind::ExtendedSprite; }
};

enum class PressMode : uint8_t {
  Click,              // a click selects
  Press,              // `btndown`: a press of the left button selects
  PressOutsideIsZero  // `btn0down`: a press outside every button returns 0
};

// What `btndef` resets.
struct ButtonWaitOptions {
  int32_t timeoutMs = -1;  // -1: none
  bool timeoutWaitsForVoice = false;
  int32_t maskNumber = -1;  // buttons numbered up to this are inert
  PressMode pressMode = PressMode::Click;
  // Positive n: the pointer above line n ends the wait; negative: below -n.
  int32_t areaLine = 0;
  bool transparentHit = false;
  bool escapeMoves = false;
  int32_t escapeX = 0;
  int32_t escapeY = 0;
  ByteString defaultHoverCommand;
};

struct ButtonTable {
  std::vector<Button> buttons;
  ImageSlot picture;
  ButtonWaitOptions options;
  int32_t lastWaitMs = 0;  // `getbtntimer`
};

}  // namespace velmora
