/*
 * Script handlers that set typing speed and reading modes, wait for clicks and report where text
 * stands. A handler reads its arguments from the script in order, then changes the shared
 * EngineState or runs a wait; the table at the end ties it to its command name. Arguments naming a
 * variable are read as variable numbers and written to only once the result is known. The waits
 * pass through the window's click fields, and textgosubPending links a wait handed to a script
 * routine with the `texec` that completes it.
 */
#include "text/text_commands.h"

#include "input/idle_step.h"
#include "input/waits.h"
#include "interp/command_targets.h"
#include "text/click_cursor.h"
#include "text/display_text.h"
#include "text/text_cursor.h"
#include "text/text_waits.h"
#include "window/menu_ids.h"

namespace velmora {
namespace {

void TextSpeed(EngineState& state) { state.textWindow.textSpeed = ReadNumber(state); }

void TextSpeedDefault(EngineState& state) { state.textWindow.textSpeed = DefaultTextSpeed(state); }

void AutomodeTime(EngineState& state) { state.text.autoModeTimeMs = ReadNumber(state); }

// The script gives minimum, time, maximum in that order: 0, 2000, 5000 sets a slider range of 0 to
// 5000 and a time of 2000 ms.
void AutomodeTime2(EngineState& state) {
  state.textSettings.autoSliderMin = ReadNumber(state);
  ExpectComma(state.script);
  state.text.autoModeTimeMs = ReadNumber(state);
  ExpectComma(state.script);
  state.textSettings.autoSliderMax = ReadNumber(state);
}

// Turning autoclick on or off also leaves page mode, through the menu.
void Autoclick(EngineState& state) {
  state.platform->PostMessage(platform::Message{.kind = platform::MessageKind::MenuCommand, .command = kMenuLineMode});
  // A negative argument is stored as 0.
  state.text.autoclickMs = std::max(ReadNumber(state), 0);
}

void Br(EngineState& state) { LineFeed(state); }

void PutText(EngineState& state) {
  ByteString text;
  ReadString(state, text);
  DisplayText(state, text);
}

void Click(EngineState& state) {
  state.text.cursorKind = 0;
  RunClickWait(state, 0);
}

void ClickPos(EngineState& state) {
  // x and y are variable numbers, not coordinates. Both are read before the wait, so a bad target
  // is reported before the player has to click.
  const int x = ReadNumericTarget(state, "変数番号が範囲外をさしています。");
  ExpectComma(state.script);
  const int y = ReadNumericTarget(state, "clickposの第ニ引数は数字変数です。");
  Click(state);
  NumericVariable(state, x) = state.window.clickX;
  NumericVariable(state, y) = state.window.clickY;
}

void ClickClear(EngineState& state) { state.window.clickX = state.window.clickY = -1; }

// Until a left click (or Space, Enter) or a right click; getret tells which.
void LrClick(EngineState& state) {
  WindowState& window = state.window;
  bool animating = true;
  // The test comes before the first step, so a request already set on entry ends the wait at once.
  while (!window.advanceRequest && !window.rightClickRequest) {
    // The pause is taken only when MessageStep returns false. The flag it gets comes from the idle
    // step of the round before, and starts true because none has run yet.
    if (!MessageStep(state)) PauseUntil(state, kIdlePauseMs, state.platform->Now() + 1000, animating);
    animating = IdleStep(state);
  }
  // With both requests set the advance wins and the result is 1; a right click alone gives 0.
  state.vars.resultNumber = window.advanceRequest ? 1 : 0;
  // Both are used up here, or the next loop testing them would end on this same click.
  window.advanceRequest = window.rightClickRequest = false;
}

void SkipOff(EngineState& state) { state.text.skipMode = state.text.autoMode = false; }

void IsSkip(EngineState& state) {
  const int n = ReadNumericTarget(state, "isskipの引数は数字変数です。");
  // Auto mode is tested first, so with both modes on the answer is 2.
  NumericVariable(state, n) = state.text.autoMode ? 2 : state.text.skipMode ? 1 : 0;
}

void IsPage(EngineState& state) {
  const int n = ReadNumericTarget(state, "ispageの引数は数字変数です。");
  NumericVariable(state, n) = state.text.lastWaitWasPage ? 1 : 0;
}

// The cell of a column and line, by the writing direction.
std::pair<int32_t, int32_t> CellPosition(const EngineState& state, int column, int line) {
  const TextWindow& window = state.textWindow;
  // Columns step along x and lines along y: with origin 8 and pitch 26, column 3 lies at 8 + 3 ×
  // 26 = 86.
  return {window.originX + column * window.cells.pitchX, window.originY + line * window.cells.pitchY};
}

// Reads the two target variables, then writes the cell's pixel position. The clamp comes last so
// that it covers the values just stored.
void StoreCellPosition(EngineState& state, std::string_view messageUtf8, int column, int line) {
  const int x = ReadNumericTarget(state, messageUtf8);
  ExpectComma(state.script);
  const int y = ReadNumericTarget(state, messageUtf8);
  const auto [px, py] = CellPosition(state, column, line);
  NumericVariable(state, x) = px;
  NumericVariable(state, y) = py;
  ClampToLimits(state.vars);
}

void GetNextLine(EngineState& state) {
  // Only computes the start of the following line; the cursor itself does not move.
  StoreCellPosition(state, "getnextlineの第１，２引数は数字変数です。", 0, state.text.cursorLine + 1);
}

void GetCursorPos(EngineState& state) {
  StoreCellPosition(state, "getcurposの第１，２引数は数字変数です。", state.text.cursorColumn, state.text.cursorLine);
}

void GetCursorPos2(EngineState& state) {
  StoreCellPosition(state, "getcurpos2の第１，２引数は数字変数です。", state.text.lastCellColumn,
                    state.text.lastCellLine);
}

// Completes a wait the textgosub routine took over.
void CompleteTextgosubWait(EngineState& state, bool clearPageNow) {
  TextState& text = state.text;
  // Without a pending wait both commands do nothing, and clearing the flag makes a second `texec`
  // harmless to the page.
  if (!text.textgosubPending) return;
  text.textgosubPending = false;
  if (text.lastWaitWasPage) {
    if (clearPageNow)
      ClearTextPage(state);
    else
      text.pageClearPending = true;
  } else if (text.waitEndedScriptLine && text.cursorColumn != 0) {
    // Reached only with the cursor past column 0, so a line that is already fresh gets no extra
    // blank one.
    LineFeed(state);
  }
}

void Texec(EngineState& state) { CompleteTextgosubWait(state, true); }
void Texec2(EngineState& state) { CompleteTextgosubWait(state, false); }

// setcursor and abssetcursor: kind, tag, x, y.
template <bool Relative>
void SetCursor(EngineState& state) {
  const int32_t kind = ReadNumber(state);
  ExpectComma(state.script);
  ByteString tag;
  ReadString(state, tag);
  ExpectComma(state.script);
  const int32_t x = ReadNumber(state);
  ExpectComma(state.script);
  const int32_t y = ReadNumber(state);
  SetClickCursor(state, kind, tag, x, y, Relative);
}

constexpr CommandRow kCommands[] = {
    {"setcursor", SetCursor<true>},
    {"abssetcursor", SetCursor<false>},
    {"textspeed", TextSpeed},
    {"textspeeddefault", TextSpeedDefault},
    {"automode_time", AutomodeTime},
    {"automode_time2", AutomodeTime2},
    {"autoclick", Autoclick},
    {"br", Br},
    {"puttext", PutText},
    {"click", Click},
    {"clickpos", ClickPos},
    {"clickclear", ClickClear},
    {"lrclick", LrClick},
    {"skipoff", SkipOff},
    {"isskip", IsSkip},
    {"ispage", IsPage},
    {"getnextline", GetNextLine},
    {"getcursorpos", GetCursorPos},
    {"getcursorpos2", GetCursorPos2},
    {"texec", Texec},
    {"texec2", Texec2},
};

}  // namespace

std::span<const CommandRow> TextCommands() { return kCommands; }

}  // namespace velmora
