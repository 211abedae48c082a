/*
 * Moves the text cursor while keeping the page's text, the transcript and the screen in step with
 * it.
 */
#include "text/text_cursor.h"

#include <algorithm>

#include "graphics/compose.h"
#include "graphics/run_effect.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/text_page.h"
#include "text/text_window_show.h"

namespace velmora {

void AppendPageText(EngineState& state, std::string_view bytes) {
  ByteString& page = state.text.pageText;
  // The inner min keeps the subtraction from wrapping below zero on a full page. With room for 10
  // bytes, a 25-byte string adds its first 10.
  page.append(bytes.substr(0, kMaxPageTextBytes - std::min(page.size(), kMaxPageTextBytes)));
}

void LineFeed(EngineState& state) {
  TextState& text = state.text;
  AppendPageText(state, "\n");
  ++text.cursorLine;
  text.cursorColumn = 0;
  // Lines count from 0, so with 3 lines per page the third feed fails.
  if (text.cursorLine >= text.linesPerPage) Fail("エラー", "文字が枠をはみ出してしまいました。");
  if (state.transcript != nullptr) state.transcript->WriteLineBreak();
}

void ClearTextPage(EngineState& state) {
  state.text.skipToPageEnd = false;
  ClearPage(state);
  if (state.transcript != nullptr) state.transcript->WritePageClear();
  // The window stays on, now without the page's text.
  if (state.textWindow.shown) {
    // Composed after ClearPage, so the old text is no longer blended in.
    const PixelBounds r = TextWindowBounds(state, 2);
    ComposeRect(state, r);
    RunEffect(state, kEffectAtOnce, 0, {}, r);
  }
}

}  // namespace velmora
