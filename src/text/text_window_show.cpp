/*
 * Draws the text window into the composed picture and brings it on and off the screen.
 * inComposition says whether it should be drawn; ComposeTextWindow obeys it and sets shown when it
 * draws, and ForceEraseTextWindow clears both. Showing, refreshing and erasing recompose the
 * screen surface first and then run an effect over the bounds, so the flags must be right before
 * composing.
 */
#include "text/text_window_show.h"

#include "graphics/blend_table.h"
#include "graphics/compose.h"
#include "graphics/draw_slot.h"
#include "graphics/run_effect.h"
#include "startup/engine_state.h"
#include "text/text_layers.h"

namespace velmora {
namespace {

// With this window colour ComposeTextWindow leaves the background alone and draws only the text.
constexpr int32_t kNoFilter = 0xFFFFFF;

// A colour filter darkens or tints what lies under the window.
void FilterRect(Surface& target, const PixelBounds& r, int32_t colour) {
  // Pixels are stored blue first: 0x336699 takes row 0x99 for blue, 0x66 for green and 0x33 for
  // red. The bounds are inclusive, and the caller must have clipped them to the target.
  const BlendRow& blue = kBlendTable[static_cast<size_t>(colour & 0xFF)];
  const BlendRow& green = kBlendTable[static_cast<size_t>(colour >> 8 & 0xFF)];
  const BlendRow& red = kBlendTable[static_cast<size_t>(colour >> 16 & 0xFF)];
  for (int32_t y = r.top; y <= r.bottom; ++y) {
    uint8_t* pixel = target.Row(y) + static_cast<size_t>(r.left) * 3;
    for (int32_t x = r.left; x <= r.right; ++x, pixel += 3) {
      pixel[0] = blue[pixel[0]];
      pixel[1] = green[pixel[1]];
      pixel[2] = red[pixel[2]];
    }
  }
}

// Rectangles that do not meet give crossed edges, such as left 50 with right 40, so the caller has
// to test the result with Empty().
PixelBounds Intersect(const PixelBounds& a, const PixelBounds& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void RefreshWithWindowEffect(EngineState& state, const PixelBounds& bounds) {
  const EffectEntry& effect = state.effects.windowEffect;
  RunEffect(state, effect.type, effect.duration, effect.image, bounds);
}

}  // namespace

PixelBounds TextWindowBounds(const EngineState& state, int grow) {
  const WindowRect& rect = state.textWindow.rect;
  return ClipToScreen({rect.x1, rect.y1, rect.x2 + grow, rect.y2 + grow}, state.graphics.screenWidth,
                      state.graphics.screenHeight);
}

void ComposeTextWindow(EngineState& state, const PixelBounds& bounds) {
  TextWindow& window = state.textWindow;
  if (!window.inComposition || window.textMode == 0) return;
  const PixelBounds r = Intersect(TextWindowBounds(state, 0), bounds);
  if (r.Empty()) return;
  window.shown = true;
  Surface& screen = state.graphics.screen;
  if (window.windowColour == kWindowPicture) {
    // Placed by the window's corner, not by r, so that a partial redraw lines up with the rest of
    // the picture.
    DrawSlot(window.windowPicture, screen, r, window.rect.x1, window.rect.y1);
  } else if (window.windowColour != kNoFilter) {
    FilterRect(screen, r, window.windowColour);
  }
  if (window.textHidden) return;
  BlendTextLayers(window.layers, screen, PixelRect{r.left, r.top, r.Width(), r.Height()},
                  WindowShadow(window, window.cells.shadow));
}

void RefreshTextWindow(EngineState& state, std::optional<int32_t> effect) {
  const PixelBounds r = TextWindowBounds(state, 1);
  ComposeRect(state, r);
  if (effect)
    RunEffect(state, *effect, 0, {}, r);
  else
    RefreshWithWindowEffect(state, r);
}

void ShowTextWindow(EngineState& state) {
  state.textWindow.inComposition = true;
  ComposeRect(state, std::nullopt);
  RefreshWithWindowEffect(state, TextWindowBounds(state, 2));
}

void ForceEraseTextWindow(EngineState& state) {
  TextWindow& window = state.textWindow;
  if (!window.shown) return;
  // Cleared before composing, or ComposeTextWindow would draw the window again.
  window.inComposition = false;
  window.shown = false;
  const PixelBounds r = TextWindowBounds(state, 0);
  AddDirtyRect(state, r.left, r.top, r.right, r.bottom);
  // Takes in changes already pending, such as hidden window chips, so the same effect shows them.
  const PixelBounds dirty = state.graphics.layers.dirty.Bounds();
  ComposeRect(state, dirty);
  state.graphics.layers.dirty.Clear();
  RefreshWithWindowEffect(state, dirty);
}

void EraseTextWindow(EngineState& state) {
  if (state.textWindow.eraseMode != 0) ForceEraseTextWindow(state);
}

void EraseTextWindowForPictures(EngineState& state, bool standingPicture) {
  constexpr int32_t kStandingPicturesStay = 2;
  if (standingPicture && state.textWindow.eraseMode == kStandingPicturesStay) return;
  // Mode 2 erases like 1 for other pictures; mode 0 keeps the window for either kind.
  EraseTextWindow(state);
}

}  // namespace velmora
