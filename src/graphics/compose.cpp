/*
 * Paints the screen surface back to front inside one rectangle, and gathers the area of changes
 * into one shared dirty rectangle. The Dirty functions turn a changed sprite or standing picture
 * into screen bounds; ComposeRect redraws within the bounds its caller passes and neither reads
 * nor clears the dirty rectangle itself. Sprites are drawn from high numbers to low, so number 0
 * ends on top, and the settings decide where standing pictures and text window come between them.
 * The text window is reached through function pointers that may be null.
 */
#include "graphics/compose.h"

#include <algorithm>
#include <cstring>

#include "graphics/draw_slot.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr uint8_t kOpaque = 255;

// True when the cell drawn at (x, y) leaves no screen pixel bare. Only copy mode qualifies, as the
// other modes can let pixels through. On a 640-wide screen, x = -10 needs a cell at least 650
// wide.
bool CoversScreen(const ImageSlot& slot, int32_t x, int32_t y, const GraphicsState& graphics) {
  return slot.HasPicture() && slot.transparencyMode == TransparencyMode::Copy && x <= 0 && y <= 0 &&
         int64_t{x} + CellWidth(slot) >= graphics.screenWidth &&
         int64_t{y} + slot.surface.height >= graphics.screenHeight;
}

// The background need not be drawn under a layer that hides all of it.
bool BackgroundHidden(const EngineState& state) {
  const GraphicsState& graphics = state.graphics;
  const SpriteTable& layers = graphics.layers;
  for (const Sprite& sprite : layers.sprites) {
    if (!sprite.name.empty() && sprite.visible && sprite.slot.alpha == kOpaque &&
        CoversScreen(sprite.slot, sprite.x, sprite.y, graphics)) {
      return true;
    }
  }
  // A translucent standing picture shows what lies under it, so only an
  // opaque one hides the background.
  return std::any_of(layers.standing.begin(), layers.standing.end(), [&](const StandingPicture& picture) {
    const int32_t alpha = picture.slot.alpha;
    // DrawSlot copies a copy-mode picture unblended when its alpha is negative, so that counts as
    // opaque beside 255.
    return !picture.name.empty() && (alpha < 0 || alpha == kOpaque) &&
           CoversScreen(picture.slot, picture.x, picture.y, graphics);
  });
}

// Nothing is clipped here: the rectangle must already lie inside both surfaces, and both must hold
// 3 bytes a pixel.
void CopyRows(Surface& target, const Surface& source, int32_t targetX, int32_t targetY, int32_t sourceX,
              int32_t sourceY, int32_t width, int32_t height) {
  for (int32_t row = height - 1; row >= 0; --row) {
    std::memcpy(target.Row(targetY + row) + 3 * static_cast<size_t>(targetX),
                source.Row(sourceY + row) + 3 * static_cast<size_t>(sourceX), 3 * static_cast<size_t>(width));
  }
}

// Needs bounds that are not empty, since a negative width would turn into a huge byte count;
// ComposeRect returns before that can happen.
void FillBlack(Surface& target, const PixelBounds& r) {
  for (int32_t row = r.bottom; row >= r.top; --row) {
    std::memset(target.Row(row) + 3 * static_cast<size_t>(r.left), 0, 3 * static_cast<size_t>(r.Width()));
  }
}

// The background surface at (x, y) within r, the rest of r black.
void DrawBackground(EngineState& state, const PixelBounds& r) {
  GraphicsState& graphics = state.graphics;
  const Surface& background = graphics.layers.background.surface;
  const BackgroundPlacement& placement = state.graphicsSettings.backgroundPlacement;
  // An x of -1 means no placement: the background then starts at (0, 0) in its own size.
  const bool placed = placement.x != -1;
  int32_t x = 0, y = 0, width = background.width, height = background.height;
  if (placed) {
    FillBlack(graphics.screen, r);
    x = placement.x;
    y = placement.y;
    // A placement can crop the background but not stretch it: a width of 800 leaves a 640-wide
    // picture at 640.
    width = std::min(width, placement.width);
    height = std::min(height, placement.height);
  }
  if (background.BitCount() != 24) {
    // A background that is not 24-bit shows as black; a placed one has had its fill above.
    if (!placed) FillBlack(graphics.screen, r);
    return;
  }
  const int32_t left = std::max(r.left, x);
  const int32_t top = std::max(r.top, y);
  // The edges are inclusive, hence the -1: x = 100 and a width of 200 end at column 299.
  const int32_t right = std::min<int64_t>(r.right, int64_t{x} + width - 1);
  const int32_t bottom = std::min<int64_t>(r.bottom, int64_t{y} + height - 1);
  // Black is needed only where the picture leaves part of r bare; otherwise the copy would
  // overwrite it at once.
  if (!placed && (left != r.left || top != r.top || right != r.right || bottom != r.bottom))
    FillBlack(graphics.screen, r);
  if (left > right || top > bottom) return;
  CopyRows(graphics.screen, background, left, top, left - x, top - y, right - left + 1, bottom - top + 1);
}

bool SpriteDrawn(const SpriteTable& layers, int n) {
  const Sprite& sprite = layers.sprites[static_cast<size_t>(n)];
  // Both ends of the hidden range count: 3 to 5 hides sprites 3, 4 and 5. A start above the end
  // hides none.
  return (n < layers.hiddenFrom || n > layers.hiddenTo) && !sprite.name.empty() && sprite.visible;
}

// Sprites from `high` down to `low`. Plug-in layer sprites are drawn by
// their layer, which this engine does not load yet, so they show nothing.
void DrawSprites(EngineState& state, const PixelBounds& r, int high, int low) {
  SpriteTable& layers = state.graphics.layers;
  // Draws nothing when low is above high, as happens when humanz is the last sprite number.
  for (int n = high; n >= low; --n) {
    if (!SpriteDrawn(layers, n)) continue;
    const Sprite& sprite = layers.sprites[static_cast<size_t>(n)];
    if (sprite.IsLayer()) continue;
    DrawSlot(sprite.slot, state.graphics.screen, r, sprite.x, sprite.y);
  }
}

void DrawStandingPicture(EngineState& state, const PixelBounds& r, int index) {
  const StandingPicture& picture = state.graphics.layers.standing[static_cast<size_t>(index)];
  if (picture.name.empty()) return;
  DrawSlot(picture.slot, state.graphics.screen, r, picture.x, picture.y);
}

// The order string is drawn from its third letter to its first, so the
// first letter ends on top; without one: left, centre, right.
void DrawStandingPictures(EngineState& state, const PixelBounds& r) {
  const ByteString& order = state.graphics.layers.standingOrder;
  if (order.empty()) {
    for (int index = 0; index < kStandingCount; ++index) DrawStandingPicture(state, r, index);
    return;
  }
  // The decrement sits in the condition so that the body sees 2, 1, 0 for three letters and never
  // uses the unsigned index below zero. Further letters are ignored.
  for (size_t i = std::min<size_t>(order.size(), kStandingCount); i-- > 0;) {
    const int index = StandingIndexOfLetter(order[i]);
    if (index >= 0) DrawStandingPicture(state, r, index);
  }
}

void DrawTextWindow(EngineState& state, const PixelBounds& r) {
  if (state.graphics.drawTextWindow != nullptr) state.graphics.drawTextWindow(state, r);
}

// One pixel more each way than the cell.
void DirtyCell(EngineState& state, const ImageSlot& slot, int32_t x, int32_t y) {
  const int64_t right = int64_t{x} + CellWidth(slot) + 1;
  const int64_t bottom = int64_t{y} + slot.surface.height + 1;
  // Summed in 64 bits and capped, so a cell far to the right gives a large bound instead of a
  // wrapped, negative one.
  AddDirtyRect(state, x, y, static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX)),
               static_cast<int32_t>(std::min<int64_t>(bottom, INT32_MAX)));
}

}  // namespace

void AddDirtyRect(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  state.graphics.layers.dirty.Add(left, top, right, bottom, state.graphics.screenWidth, state.graphics.screenHeight);
}

void DirtyScreen(EngineState& state) {
  state.graphics.layers.dirty.AddAll(state.graphics.screenWidth, state.graphics.screenHeight);
}

// Works from the sprite's present position and cell size, so a move needs one call before it and
// one after, or the old place is not redrawn.
void DirtySprite(EngineState& state, const Sprite& sprite) {
  if (sprite.IsLayer()) {
    DirtyScreen(state);
    return;
  }
  DirtyCell(state, sprite.slot, sprite.x, sprite.y);
}

void DirtyStanding(EngineState& state, const StandingPicture& picture) {
  DirtyCell(state, picture.slot, picture.x, picture.y);
}

void ComposeRect(EngineState& state, std::optional<PixelBounds> bounds) {
  GraphicsState& graphics = state.graphics;
  const PixelBounds r =
      ClipToScreen(bounds.value_or(ScreenBounds(graphics)), graphics.screenWidth, graphics.screenHeight);
  if (r.Empty() || graphics.screen.Empty()) return;
  const SpriteTable& layers = graphics.layers;
  const GraphicsSettings& settings = state.graphicsSettings;
  // With humanz = 25, sprites from the highest number down to 26 lie behind the standing pictures
  // and 25 to 0 in front. The text window goes just under that front group when windowBack is set,
  // else over everything.
  if (!BackgroundHidden(state)) DrawBackground(state, r);
  if (!layers.allHidden) {
    DrawSprites(state, r, kSpriteCount - 1, settings.humanz + 1);
    DrawStandingPictures(state, r);
  } else if (settings.noteraseman) {
    // Hiding all sprites takes the standing pictures along unless noteraseman keeps them.
    DrawStandingPictures(state, r);
  }
  if (settings.windowBack) DrawTextWindow(state, r);
  if (!layers.allHidden) DrawSprites(state, r, settings.humanz, 0);
  if (!settings.windowBack) DrawTextWindow(state, r);
}

void EraseTextWindowFirst(EngineState& state, bool standingPicture) {
  if (state.graphics.eraseTextWindow != nullptr) state.graphics.eraseTextWindow(state, standingPicture);
}

}  // namespace velmora
