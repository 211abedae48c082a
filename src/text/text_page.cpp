/*
 * Resets the text window and starts fresh pages. ResetTextWindow restores the layout and then ends
 * in ClearPage, which also serves as the ordinary page clear.
 */
#include "text/text_page.h"

#include "startup/engine_state.h"

namespace velmora {

void ResetTextWindow(EngineState& state) {
  TextWindow& window = state.textWindow;
  const TextWindow defaults;
  window.originX = defaults.originX;
  window.originY = defaults.originY;
  window.cells = defaults.cells;
  window.textSpeed = defaults.textSpeed;
  window.rect = {0, 0, state.graphics.screenWidth, state.graphics.screenHeight};
  window.windowColour = defaults.windowColour;
  // The picture is released through its slot, not overwritten with a default like the plain
  // fields.
  ClearSlot(window.windowPicture);
  window.textColour = defaults.textColour;
  window.shown = false;
  window.inComposition = false;
  window.textMode = defaults.textMode;
  window.textHidden = defaults.textHidden;
  window.eraseMode = defaults.eraseMode;
  state.text.charactersPerLine = TextState{}.charactersPerLine;
  state.text.linesPerPage = TextState{}.linesPerPage;
  ClearPage(state);
}

void ClearPage(EngineState& state) {
  state.text.cursorColumn = 0;
  state.text.cursorLine = 0;
  ClearTextLayers(state.textWindow.layers, state.graphics.screenWidth, state.graphics.screenHeight);
  ForgetTextLinks(state.textWindow.links);
  state.text.pageText.clear();
  // A face made active during a page therefore lasts only until the page is cleared.
  state.textWindow.activeFace = state.textWindow.configuredFace;
}

void UseDefaultFace(EngineState& state) {
  // Both are set: with the active face alone, the next ClearPage would bring the old configured
  // one back.
  state.textWindow.configuredFace = state.textSettings.defaultFace;
  state.textWindow.activeFace = state.textSettings.defaultFace;
}

}  // namespace velmora
