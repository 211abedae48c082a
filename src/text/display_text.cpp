/*
 * Types one line of script text onto the page, one code or two-byte character at a time. Type
 * shows the window if needed, then lets Code look at the byte at i_ and either act on a control
 * code or hand over to TypeCell, which draws, paces and moves the pen. Each step moves i_ on or
 * ends the line, so the loop cannot stall. The pen, page text and finished links live in the
 * engine state and carry over to the next line; the typer's own flags last for one line.
 */
#include "text/display_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "graphics/run_effect.h"
#include "input/waits.h"
#include "script/label_table.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/display_glyph.h"
#include "text/text_cursor.h"
#include "text/text_links.h"
#include "text/text_waits.h"
#include "text/text_window_show.h"

namespace velmora {
namespace {

// One display line as it is typed.
class LineTyper {
 public:
  // Keeps references, so the bytes and positions must outlive the typer. The positions may be
  // null.
  LineTyper(EngineState& state, const ByteString& bytes, const std::vector<int32_t>* scriptPositions)
      : state_(state), bytes_(bytes), scriptPositions_(scriptPositions) {}

  void Type();

 private:
  // EndOfLine stops at once, without the line feed that follows a line typed to its end.
  enum class Step { Next, EndOfLine };

  // Past the end this gives 0, so look-ahead needs no bounds test and 0 serves as the end mark.
  unsigned char At(size_t i) const { return i < bytes_.size() ? static_cast<unsigned char>(bytes_[i]) : 0; }
  bool Reset() const { return state_.startup.menuResetRequested || state_.startup.systemResetRequested; }
  void StartLine();
  Step Code();
  Step TypeCell();
  Step ClickWait();
  Step PageWait();
  Step HandToTextgosub(bool page);
  bool Clickstr(std::string_view cell) const;
  void ShowTyped(const PixelRect& cell);
  void PlaceCursorAfterPen(int kind);
  void ShowWindow();
  void Bang();
  void Assignments();
  void OpenLink();
  void CloseLink();
  void UseTextInk();
  int PenX() const;
  int PenY() const;
  int32_t DigitsAfter(size_t skip);

  EngineState& state_;
  const ByteString& bytes_;
  const std::vector<int32_t>* scriptPositions_;
  size_t i_ = 0;
  GlyphFont font_;
  InkColour ink_;
  // Set at character speed 0: glyphs are drawn into the display but presented together later.
  bool instant_ = false;
  // Set when WaitAfterCharacter returns true: the following characters get no pause but are still
  // presented one by one. A page wait or a textgosub call clears it.
  bool restInstant_ = false;
  // Set by `_`; spares the next drawn character its clickstr wait.
  bool clickstrExempt_ = false;
  // True from a page clear until the next drawn character; it holds back the line feed at the end
  // of the line.
  bool pageJustCleared_ = false;
  bool inRubyReading_ = false;
  bool inRuby_ = false;
  std::optional<TextLink> openLink_;  // between `<` and `>`
};

void LineTyper::StartLine() {
  state_.text.waitEndedScriptLine = false;
  const TextWindow& window = state_.textWindow;
  if (!window.shown) ShowTextWindow(state_);
  font_ = LineGlyphFont(state_, false);
  UseTextInk();
  instant_ = CharacterSpeed(state_) == 0;
}

// Inside a link every glyph takes the link colour, whatever the text colour.
void LineTyper::UseTextInk() {
  const TextWindow& window = state_.textWindow;
  ink_ = InkColour::FromRgb(openLink_ ? window.links.colour : window.textColour);
}

// With originX 20 and pitchX 26, column 3 puts the pen at 98.
int LineTyper::PenX() const {
  return state_.textWindow.originX + state_.textWindow.cells.pitchX * state_.text.cursorColumn;
}

int LineTyper::PenY() const {
  return state_.textWindow.originY + state_.textWindow.cells.pitchY * state_.text.cursorLine;
}

// `<` or `<n`: a link starts at the pen. Without a number it takes the next
// one; a number of its own also becomes the next one.
void LineTyper::OpenLink() {
  ++i_;
  TextLinks& links = state_.textWindow.links;
  int32_t number = links.nextNumber;
  if (std::isdigit(At(i_)) != 0) {
    number = ReadDigitsAt(bytes_, i_);
    // After `<5` a plain `<` takes 5 as well and leaves 6 as the next number.
    links.nextNumber = number;
  } else {
    ++links.nextNumber;
  }
  // With the page's links full, the mark and number are used up but no new link is opened.
  if (links.links.size() >= kMaxTextLinks) return;
  // The pen moves to the next line now, not at the first glyph, so the link
  // starts where that glyph will stand.
  if (state_.text.cursorColumn >= state_.text.charactersPerLine) LineFeed(state_);
  // A second `<` before a `>` replaces the link still open, which is then lost.
  TextLink& link = openLink_.emplace();
  link.number = number;
  link.startX = PenX();
  link.startY = PenY();
  // Copies ahead in whole two-byte steps without moving i_, so the main loop still types these
  // characters.
  for (size_t k = i_; At(k) != 0 && At(k) != '>' && link.text.size() + 2 <= kMaxTextLinkBytes; k += 2) {
    link.text.append(std::string_view(bytes_).substr(k, 2));
  }
  UseTextInk();
}

// `>`: the link ends at the pen; one that ended its line reaches the line's end.
void LineTyper::CloseLink() {
  ++i_;
  if (!openLink_) return;
  // The pen stands at the cell after the link, so one less is the link's last pixel. At column 0
  // this falls left of originX, which shows that the line has just ended.
  openLink_->endX = PenX() - 1;
  if (openLink_->endX < state_.textWindow.originX) openLink_->endX = PageLinkGrid(state_).LineEndX();
  // A link reaches the page only when it is closed; one still open at the end of the line goes
  // with the typer.
  state_.textWindow.links.links.push_back(std::move(*openLink_));
  openLink_.reset();
  UseTextInk();
}

// The number after `skip` bytes of a code; the position moves past it.
int32_t LineTyper::DigitsAfter(size_t skip) {
  i_ += skip;
  return ReadDigitsAt(bytes_, i_);
}

// `!w` and `!d` waits, `!s` and `!sd` speeds; any other `!` is dropped.
void LineTyper::Bang() {
  const unsigned char kind = At(i_ + 1);
  if (kind == 'w' || kind == 'd') {
    TimedWait(state_, DigitsAfter(2), kind == 'd');
  } else if (kind == 's' && At(i_ + 2) == 'd') {
    // Tested before the plain `!s`, which would look for its digits at the `d`.
    i_ += 3;
    state_.textWindow.textSpeed = DefaultTextSpeed(state_);
  } else if (kind == 's') {
    state_.textWindow.textSpeed = DigitsAfter(2);
  } else {
    ++i_;
    return;
  }
  // A new speed counts from the next character of the same line.
  instant_ = CharacterSpeed(state_) == 0;
}

// `{%n,value,$n,text}`: stores into variables, separated by commas, blanks
// and line feeds.
void LineTyper::Assignments() {
  // For `{%5,-20,$3,abc}` the first round reads 5, skips the comma and stores -20 in number 5; the
  // second stores "abc" in string 3, and the closing brace ends the loop.
  ++i_;
  auto separator = [](unsigned char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n'; };
  for (;;) {
    while (separator(At(i_))) ++i_;
    const unsigned char mark = At(i_);
    if (mark == '}' || mark == 0) break;
    if (mark != '%' && mark != '$') Fail("エラー", "表示文中の{}の指定が間違っています。");
    const int32_t n = DigitsAfter(1);
    if (n < 0 || n >= kVariableCount) {
      Fail("エラー", mark == '%' ? "変数番号が範囲外をさしています。" : "文字列変数番号が範囲外です。");
    }
    if (At(i_) != ',') Fail("エラー", "表示文中の{}の指定が間違っています。");
    ++i_;
    if (mark == '%') {
      const bool negative = At(i_) == '-';
      const int32_t value = DigitsAfter(negative ? 1 : 0);
      state_.vars.nums[static_cast<size_t>(n)] = negative ? -value : value;
      ClampToLimits(state_.vars);
    } else {
      // The text runs to the next comma, brace or end of line, blanks included.
      ByteString text;
      while (At(i_) != ',' && At(i_) != '}' && At(i_) != 0) text.push_back(static_cast<char>(At(i_++)));
      state_.vars.strs[static_cast<size_t>(n)] = text;
    }
  }
  // The end of the line may have ended the loop instead, and then there is nothing to step over.
  if (At(i_) == '}') ++i_;
}

void LineTyper::ShowTyped(const PixelRect& cell) {
  const PixelBounds bounds{cell.x, cell.y, cell.x + cell.width - 1, cell.y + cell.height - 1};
  PresentDisplay(state_, ClipToScreen(bounds, state_.graphics.screenWidth, state_.graphics.screenHeight));
}

// An instant line is shown whole at its first wait or its end.
void LineTyper::ShowWindow() { PresentDisplay(state_, TextWindowBounds(state_, 2)); }

// The wait's cursor goes where the next character would.
void LineTyper::PlaceCursorAfterPen(int kind) { PlaceClickCursor(state_, kind, PenX(), PenY()); }

LineTyper::Step LineTyper::HandToTextgosub(bool page) {
  TextState& text = state_.text;
  restInstant_ = false;
  text.lastWaitWasPage = page;
  // The script position pushed here is where the routine returns to, so it must be right before
  // this call; TypeCell sets it for a clickstr wait.
  if (!state_.interp.callStack.Push(state_.script.scriptPos)) {
    Fail("スタックエラー", "textgosub処理のせいでスタックが溢れました。");
  }
  text.textgosubPending = true;
  // Read before the jump, which moves the script position.
  text.waitEndedScriptLine = state_.script.Here() == '\n';
  JumpToLabel(state_, text.textgosubLabel);
  return Step::EndOfLine;
}

LineTyper::Step LineTyper::ClickWait() {
  TextState& text = state_.text;
  // While the text skips to the page end, or in page mode, a click wait is passed over. A page
  // wait tests neither and ends the skip.
  if (text.skipToPageEnd || text.pageMode || state_.textWindow.textMode == 0) return Step::Next;
  if (instant_) ShowWindow();
  if (text.textgosub) return HandToTextgosub(false);
  text.cursorKind = 1;
  PlaceCursorAfterPen(kClickCursor);
  // Passes half the line's length in bytes: 40 bytes give 20.
  RunClickWait(state_, static_cast<int>(bytes_.size() / 2));
  text.lastWaitWasPage = false;
  // Taken again in case the window's font settings changed during the wait.
  font_ = LineGlyphFont(state_, false);
  return Reset() ? Step::EndOfLine : Step::Next;
}

LineTyper::Step LineTyper::PageWait() {
  TextState& text = state_.text;
  // Cleared before the early return below, so the skip ends here even in text mode 0.
  text.skipToPageEnd = false;
  if (state_.textWindow.textMode == 0) return Step::Next;
  if (instant_) ShowWindow();
  restInstant_ = false;
  if (text.textgosub) return HandToTextgosub(true);
  text.cursorKind = 2;
  PlaceCursorAfterPen(kPageCursor);
  RunClickWait(state_, static_cast<int>(bytes_.size() / 2));
  text.lastWaitWasPage = true;
  font_ = LineGlyphFont(state_, false);
  // On a reset the line ends before the page is cleared.
  if (Reset()) return Step::EndOfLine;
  ClearTextPage(state_);
  pageJustCleared_ = true;
  return Step::Next;
}

// The character typed just now asks for a wait after it.
bool LineTyper::Clickstr(std::string_view cell) const {
  const ByteString& characters = state_.textSettings.clickstrCharacters;
  auto listed = [&](std::string_view c) {
    // The list is read in two-byte steps, so only whole characters are compared and an odd last
    // byte is ignored.
    for (size_t k = 0; k + 1 < characters.size(); k += 2) {
      if (characters.compare(k, 2, c) == 0) return true;
    }
    return false;
  };
  if (clickstrExempt_ || !listed(cell)) return false;
  // i_ is already past the typed character. A wait code that follows makes the wait itself, so a
  // second one is not added.
  const unsigned char next = At(i_);
  if (next == '@' || next == '\\') return false;
  // Of several listed characters in a row, only the last one waits: with 。 and 」 both listed, 。」
  // waits after 」.
  return !(next != 0 && listed(std::string_view(bytes_).substr(i_, 2)));
}

LineTyper::Step LineTyper::TypeCell() {
  TextState& text = state_.text;
  // A ruby reading goes into the page text but is not drawn here, and the pen stays where it is.
  if (inRubyReading_) {
    AppendPageText(state_, std::string_view(bytes_).substr(i_, 2));
    i_ += 2;
    return Step::Next;
  }
  if (state_.textWindow.textMode == 0) Fail("エラー", "textmodeが非表示設定なのに文字を書こうとしました。");
  // A line longer than the window goes on at the start of the next line.
  if (text.cursorColumn >= text.charactersPerLine) LineFeed(state_);
  const TextWindow& window = state_.textWindow;
  const CellLayout& cells = window.cells;
  const int x = PenX();
  const int y = PenY();
  const int screenWidth = state_.graphics.screenWidth;
  const int screenHeight = state_.graphics.screenHeight;
  // The cell must lie inside both the screen and the window, and one that just touches the right
  // or bottom limit is refused too: x = 616 with a font width of 24 gives 640 and fails on a
  // screen 640 wide.
  if (x < 0 || y < 0 || x + cells.fontWidth >= screenWidth || y + cells.fontHeight >= screenHeight ||
      x < window.rect.x1 || y < window.rect.y1 || x + cells.fontWidth >= window.rect.x2 ||
      y + cells.fontHeight >= window.rect.y2) {
    Fail("エラー！", "文字がウィンドウからはみ出ました");
  }
  // A single byte at the end is no whole character, so the line stops without drawing it.
  if (At(i_ + 1) == 0) return Step::EndOfLine;
  const std::string_view cell = std::string_view(bytes_).substr(i_, 2);
  i_ += 2;
  AppendPageText(state_, cell);
  // Taken before the drawing and passed to the pause, which can then count from here.
  const uint32_t typedAt = state_.platform->Now();
  // Noted before the column moves on, so they name the cell being drawn.
  text.lastCellColumn = text.cursorColumn;
  text.lastCellLine = text.cursorLine;
  const PixelRect drawn = DrawTextCell(state_, state_.graphics.display, font_, cell, x, y, ink_);
  if (state_.transcript != nullptr) state_.transcript->WriteText(cell);
  pageJustCleared_ = false;
  const bool paced = !instant_ && !restInstant_ && !text.skipToPageEnd && !text.skipMode;
  // Skipping removes the pause but not this step; only an instant line holds its glyphs back.
  if (!instant_) ShowTyped(drawn);
  if (paced) restInstant_ = WaitAfterCharacter(state_, typedAt, CharacterSpeed(state_));
  ++text.cursorColumn;
  const bool waitAfter = Clickstr(cell);
  // Cleared after Clickstr has read it, so `_` covers one character.
  clickstrExempt_ = false;
  if (!waitAfter) return Step::Next;
  // The textgosub routine returns to the rest of the line, just after this character.
  if (text.textgosub && scriptPositions_ != nullptr && i_ <= scriptPositions_->size()) {
    // After bytes 4 and 5 are typed, i_ is 6 and entry 5 is used.
    state_.script.scriptPos = (*scriptPositions_)[i_ - 1];
  }
  const int margin = text.linepage2Margin;
  return text.cursorLine >= text.linesPerPage - margin ? PageWait() : ClickWait();
}

// One code or character at the position.
LineTyper::Step LineTyper::Code() {
  const unsigned char c = At(i_);
  // In English mode only these four bytes act as codes; the others, such as `!` or `#`, are typed
  // as text.
  if (state_.text.english && c != '@' && c != '\\' && c != '_' && c != '\t') return TypeCell();
  switch (c) {
    case '\t':
    case ' ':
      ++i_;
      return Step::Next;
    case '!':
      Bang();
      return Step::Next;
    case '#':
      if (const std::optional<int32_t> colour = HexColourAt(bytes_, i_ + 1)) {
        state_.textWindow.textColour = *colour;
        UseTextInk();
        i_ += 1 + kColourDigits;
        return Step::Next;
      }
      // Without a valid colour after it, `#` is typed as text.
      return TypeCell();
    case '&': {
      const int32_t n = DigitsAfter(1);
      // Numbers past the table use its last entry, so `&300` takes colour 255.
      state_.textWindow.textColour = state_.textWindow.colourTable[static_cast<size_t>(std::clamp(n, 0, 255))];
      UseTextInk();
      return Step::Next;
    }
    case '(':
      inRuby_ = true;
      // The ruby marks go into the page text and are not drawn; the base text between `(` and `/`
      // is typed as usual.
      AppendPageText(state_, "(");
      ++i_;
      return Step::Next;
    case '/':
      if (inRuby_) {
        inRubyReading_ = true;
        AppendPageText(state_, "/");
        ++i_;
        return Step::Next;
      }
      if (At(i_ + 1) != 0) Fail("エラー", "表示文中の、/の次は改行文字でなければなりません。");
      // A closing `/` leaves out the line feed, so the next line of text goes on at the pen.
      return Step::EndOfLine;
    case ')':
      if (inRuby_) AppendPageText(state_, ")");
      inRuby_ = inRubyReading_ = false;
      ++i_;
      return Step::Next;
    case '<':
      OpenLink();
      return Step::Next;
    case '>':
      CloseLink();
      return Step::Next;
    case '@':
      ++i_;
      return ClickWait();
    case '\\':
      ++i_;
      return PageWait();
    case '_':
      ++i_;
      clickstrExempt_ = true;
      // The wait code right after `_` is swallowed, so neither it nor clickstr makes a wait here.
      if (At(i_) == '@' || At(i_) == '\\') ++i_;
      return Step::Next;
    case '{':
      Assignments();
      return Step::Next;
    default:
      return TypeCell();
  }
}

void LineTyper::Type() {
  // With no visible window area the whole line is dropped, its waits and assignments included.
  if (TextWindowBounds(state_, 0).Empty()) return;
  StartLine();
  while (At(i_) != 0) {
    if (Code() == Step::EndOfLine) {
      if (instant_) ShowWindow();
      return;
    }
  }
  if (instant_) ShowWindow();
  // An empty line or a page just cleared gets no line feed, which would leave a blank line there.
  if (!pageJustCleared_ && state_.text.cursorColumn != 0) LineFeed(state_);
}

}  // namespace

// Without positions, a textgosub called by a clickstr character returns to where the script
// position already stands.
void DisplayText(EngineState& state, const ByteString& segment, const std::vector<int32_t>* scriptPositions) {
  LineTyper(state, segment, scriptPositions).Type();
}

}  // namespace velmora
