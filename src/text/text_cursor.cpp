#include "text/text_cursor.h"

#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/text_page.h"

namespace velmora {

void LineFeed(EngineState& state) {
  TextState& text = state.text;
  ++text.cursorLine;
  text.cursorColumn = 0;
  if (text.cursorLine >= text.linesPerPage) Fail("エラー", "文字が枠をはみ出してしまいました。");
  if (state.transcript != nullptr) state.transcript->WriteLineBreak();
}

void ClearTextPage(EngineState& state) {
  state.text.skipToPageEnd = false;
  ClearPage(state);
  if (state.transcript != nullptr) state.transcript->WritePageClear();
}

}  // namespace velmora
