/*
 * Draws buttons and text links in their normal and hovered looks. A picture button is painted
 * straight onto the display, a sprite button switches its sprite's cell, a choice redraws its
 * text, and a link recolours its cells. Sprite changes are only marked dirty and shown together at
 * the end, while the other looks draw at once. Hover commands run between the cell change and that
 * final update, so both appear in one step.
 */
#include "choice/button_highlight.h"

#include <algorithm>

#include "choice/hover_commands.h"
#include "choice/wait_step.h"
#include "graphics/compose.h"
#include "graphics/pixel_access.h"
#include "graphics/run_effect.h"
#include "graphics/sprite_access.h"
#include "startup/engine_state.h"
#include "text/text_layers.h"

namespace velmora {
namespace {

// Clipping keeps later row and pixel writes inside the display for a button partly off the screen.
PixelBounds ButtonBounds(const EngineState& state, const Button& button) {
  return ClipToScreen(PixelBounds{button.x, button.y, button.Right(), button.Bottom()}, state.graphics.screenWidth,
                      state.graphics.screenHeight);
}

// The highlighted look lies in the button picture at the button's source
// position; parts outside the picture keep the scene.
void DrawPictureLook(EngineState& state, const Button& button, const PixelBounds& bounds) {
  const Surface& picture = state.choices.buttons.picture.surface;
  Surface& display = state.graphics.display;
  for (int32_t y = bounds.top; y <= bounds.bottom; ++y) {
    const int32_t fromY = button.sourceY + (y - button.y);
    if (fromY < 0 || fromY >= picture.height) continue;
    uint8_t* row = display.Row(y);
    for (int32_t x = bounds.left; x <= bounds.right; ++x) {
      const int32_t fromX = button.sourceX + (x - button.x);
      if (fromX < 0 || fromX >= picture.width) continue;
      // A display pixel takes three bytes, hence the factor.
      StorePixel(row + 3 * static_cast<size_t>(x), PixelAt(picture, fromX, fromY));
    }
  }
}

void ShowPictureButton(EngineState& state, const Button& button, bool hovered) {
  const PixelBounds bounds = ButtonBounds(state, button);
  if (bounds.Empty()) return;
  if (hovered && state.choices.buttons.picture.HasPicture()) {
    DrawPictureLook(state, button, bounds);
  } else {
    // Copying the scene back also wipes out an earlier highlight, so leaving a button needs no
    // saved pixels.
    CopySceneToDisplay(state, bounds);
  }
  PresentDisplay(state, bounds);
}

void SetSpriteCell(EngineState& state, int32_t n, int32_t cell) {
  Sprite& sprite = CheckedSprite(state, n);
  sprite.slot.currentCell = cell;
  // Showing either look also makes a hidden sprite visible.
  sprite.visible = true;
  DirtySprite(state, sprite);
}

void ShowSpriteButton(EngineState& state, const Button& button, bool hovered) {
  const ByteString& fallback = state.choices.buttons.options.defaultHoverCommand;
  if (button.kind == ButtonKind::Sprite) {
    SetSpriteCell(state, button.sprite, hovered ? 1 : 0);
  } else if (hovered) {
    // An extended button may have a single cell; it then keeps its cell and shows the hover
    // through its commands alone.
    if (CheckedSprite(state, button.sprite).slot.cellCount > 1) SetSpriteCell(state, button.sprite, 1);
    // The default commands run first, so the button's own act on top of them. On leaving, the
    // default ones run alone.
    RunHoverCommands(state, fallback);
    RunHoverCommands(state, button.hoverCommand);
  } else {
    SetSpriteCell(state, button.sprite, 0);
    RunHoverCommands(state, fallback);
  }
  ShowDirtyNow(state);
}

}  // namespace

void ShowChoiceButton(EngineState& state, const Button& button, bool hovered) {
  const std::vector<ByteString>& texts = state.choices.customTexts;
  // The index must lie within the custom texts; when there are none, nothing is drawn.
  if (button.choice < 0 || static_cast<size_t>(button.choice) >= texts.size()) return;
  const int32_t colour = hovered ? state.choice.choiceOnColour : state.choice.choiceOffColour;
  StringLayout layout = WindowStringLayout(state);
  // Changed in a local copy, so the window's own layout still wraps.
  layout.wraps = false;
  DrawStringOverScene(state, texts[static_cast<size_t>(button.choice)], -button.x, -button.y, colour, layout);
}

// Choices and sprite-based buttons are picked out first; what remains is drawn as a picture
// button.
void ShowButtonLook(EngineState& state, const Button& button, bool hovered) {
  if (button.kind == ButtonKind::Choice) {
    ShowChoiceButton(state, button, hovered);
  } else if (button.SpriteBased()) {
    ShowSpriteButton(state, button, hovered);
  } else {
    ShowPictureButton(state, button, hovered);
  }
}

void ShowTextLink(EngineState& state, const TextLink& link, int32_t colour) {
  // A link can cover several pieces, each clipped and shown separately, and one off the screen
  // does not stop the rest.
  for (const PixelBounds& piece : TextLinkPieces(link, PageLinkGrid(state))) {
    const PixelBounds bounds = ClipToScreen(piece, state.graphics.screenWidth, state.graphics.screenHeight);
    if (bounds.Empty()) continue;
    RecolourCells(state.textWindow.layers, PixelRect{bounds.left, bounds.top, bounds.Width(), bounds.Height()},
                  InkColour::FromRgb(colour));
    // The order matters: the scene is composed from the recoloured cells, the display is copied
    // from the scene, and only then is it presented.
    ComposeRect(state, bounds);
    CopySceneToDisplay(state, bounds);
    PresentDisplay(state, bounds);
  }
}

void ShowTextLinkLook(EngineState& state, const TextLink& link, bool hovered) {
  const TextLinks& links = state.textWindow.links;
  ShowTextLink(state, link, hovered ? links.hoverColour : links.colour);
  // A link without its own command changes colour only; the default commands are not run for it
  // either.
  if (link.hoverCommand.empty()) return;
  RunHoverCommands(state, state.choices.buttons.options.defaultHoverCommand);
  if (hovered) RunHoverCommands(state, link.hoverCommand);
  ShowDirtyNow(state);
}

void ShowButtonsNormal(EngineState& state) {
  const ButtonTable& table = state.choices.buttons;
  // Collects whether a button or link has hover behaviour, so the default commands run once at the
  // end: three extended buttons still cause one run.
  bool hoverCommands = false;
  for (const Button& button : table.buttons) {
    // Picture and choice buttons are passed over and keep what the display shows.
    if (!button.SpriteBased()) continue;
    SetSpriteCell(state, button.sprite, 0);
    hoverCommands = hoverCommands || button.kind == ButtonKind::ExtendedSprite;
  }
  const TextLinks& links = state.textWindow.links;
  if (links.areButtons) {
    for (const TextLink& link : links.links) {
      ShowTextLink(state, link, links.colour);
      hoverCommands = hoverCommands || !link.hoverCommand.empty();
    }
  }
  // Run after the cells are reset, so the commands have the last word, and before the update that
  // shows both.
  if (hoverCommands) RunHoverCommands(state, table.options.defaultHoverCommand);
  ShowDirtyNow(state);
}

}  // namespace velmora
