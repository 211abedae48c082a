// The layers of the screen: the background, 1,000 numbered sprites and three
// standing pictures, with the switches that order and hide them, and the
// dirty rectangle that their changes grow.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/dirty_rect.h"
#include "graphics/image_slot.h"
#include "startup/byte_string.h"

namespace velmora {

constexpr int kSpriteCount = 1000;
constexpr int kStandingCount = 3;
constexpr int32_t kClearedSpritePosition = -1000;

struct Sprite {
  ByteString name;  // tags and file name as given; empty: no sprite. "*n": plug-in layer n
  bool visible = false;
  int32_t x = 0;
  int32_t y = 0;
  ImageSlot slot;

  bool IsLayer() const { return !name.empty() && name[0] == '*'; }
};

// The standing picture a letter names: l, c, r in either case give 0, 1, 2;
// any other letter none (-1).
constexpr int StandingIndexOfLetter(char letter) {
  switch (letter) {
    case 'l':
    case 'L':
      return 0;
    case 'c':
    case 'C':
      return 1;
    case 'r':
    case 'R':
      return 2;
    default:
      return -1;
  }
}

struct StandingPicture {
  ByteString name;  // empty: none
  int32_t x = 0;
  int32_t y = 0;
  ImageSlot slot;
};

struct SpriteTable {
  std::array<Sprite, kSpriteCount> sprites;
  std::array<StandingPicture, kStandingCount> standing;
  // Centre x of the left, centre and right standing pictures; 0 until the
  // screen size is known (then W/4, W/2, 3W/4), and the base line (H).
  std::array<int32_t, kStandingCount> standingCentres{};
  int32_t baseLine = 0;
  ByteString standingOrder;  // letters l, c, r; the first is drawn last. Empty: L, C, R

  ImageSlot background;  // always holds a picture once the screen exists

  bool allHidden = false;
  // Sprites hiddenFrom … hiddenTo are not drawn; the reset value is an empty range.
  int32_t hiddenFrom = 9999;
  int32_t hiddenTo = -9999;

  DirtyRect dirty;

  // Ends `sphide`: by `spresume` and at each game start.
  void ShowAllRanges() {
    hiddenFrom = 9999;
    hiddenTo = -9999;
  }
};

}  // namespace velmora
