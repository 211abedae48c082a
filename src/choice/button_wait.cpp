/*
 * Runs one button wait, from the first drawing of the looks to the result code. Prepare drops
 * leftover input, draws the normal looks and evaluates the pointer; Loop then takes message steps,
 * idle work and pauses by turns until something ends the wait. React brings the hovered item up to
 * date before it looks at keys and clicks, so these act on what is under the pointer. Requests
 * such as advanceRequest are flags in the shared window state and are cleared here when used. Most
 * ends go through Finish, which records the elapsed time; the timeout records its own length
 * instead.
 */
#include "choice/button_wait.h"

#include <algorithm>
#include <optional>

#include "audio/sound_channels.h"
#include "choice/button_highlight.h"
#include "choice/wait_step.h"
#include "graphics/compose.h"
#include "graphics/draw_slot.h"
#include "graphics/run_effect.h"
#include "input/idle_step.h"
#include "input/key_state.h"
#include "input/waits.h"
#include "persist/global_files.h"
#include "platform/key_codes.h"
#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "text/text_cursor.h"
#include "text/text_waits.h"
#include "text/text_window_show.h"

namespace velmora {
namespace {

using platform::Message;
using platform::MessageKind;

// Keys the script asked to hear of, and the codes they return.
struct KeyReport {
  int key;
  bool KeyReportFlags::*flag;
  int32_t result;
};

// Scanned from the top: a row counts when its key matches and its flag is set. Page Up has two
// rows, so either `page` or `pageUp` reports it, with the same code.
constexpr KeyReport kKeyReports[] = {
    {platform::kKeyPageUp, &KeyReportFlags::page, -12},
    {platform::kKeyPageUp, &KeyReportFlags::pageUp, -12},
    {platform::kKeyPageDown, &KeyReportFlags::page, -13},
    {platform::kKeyTab, &KeyReportFlags::tab, -20},
    {platform::kKeyUp, &KeyReportFlags::cursor, -40},
    {platform::kKeyRight, &KeyReportFlags::cursor, -41},
    {platform::kKeyDown, &KeyReportFlags::cursor, -42},
    {platform::kKeyLeft, &KeyReportFlags::cursor, -43},
    {platform::kKeyInsert, &KeyReportFlags::insert, -50},
    {platform::kKeyA + ('Z' - 'A'), &KeyReportFlags::zxc, -51},
    {platform::kKeyA + ('X' - 'A'), &KeyReportFlags::zxc, -52},
    {platform::kKeyA + ('C' - 'A'), &KeyReportFlags::zxc, -53},
};
constexpr int32_t kEnterResult = -19;
// F1 gives -21 and each later key one less, down to -32 for F12.
constexpr int32_t kFirstFunctionResult = -21;
constexpr int kFunctionKeys = 12;
constexpr int32_t kMiddleClickResult = -60;
constexpr int32_t kSkipChangedResult = -60;
constexpr int32_t kAutoChangedResult = -61;
// With Shift, copies the page's text.
constexpr int kCopyKey = platform::kKeyA + ('C' - 'A');

// What the pointer is over: a button of the table or a link of the page.
struct HoverItem {
  bool link = false;
  int index = -1;  // -1: nothing

  bool Any() const { return index >= 0; }
  // Hover compares whole items, so button 2 and link 2 count as different.
  bool operator==(const HoverItem&) const = default;
};

class ButtonWait {
 public:
  ButtonWait(EngineState& state, ButtonWaitMode mode)
      : state_(state),
        mode_(mode),
        table_(state.choices.buttons),
        links_(state.textWindow.links),
        options_(table_.options),
        reports_(state.input.keyReports) {}

  int32_t Run() {
    // Taken before Prepare, so the drawing there counts towards the timeout and the recorded time.
    startedAt_ = Now();
    links_.returned = -1;
    if (!Prepare()) return Finish(kButtonNone);
    // Saved and put back around Loop rather than inside it, so that every way out of Loop restores
    // the flag.
    const bool keepsEnter = state_.window.buttonsWaitForEnter;
    state_.window.buttonsWaitForEnter = reports_.enter;
    const int32_t result = Loop();
    state_.window.buttonsWaitForEnter = keepsEnter;
    return result;
  }

 private:
  // False when the wait over text is over before it began.
  bool Prepare() {
    platform::Platform& platform = *state_.platform;
    if (!state_.choice.buttonWaitsKeepWindow && mode_ == ButtonWaitMode::Normal) EraseTextWindow(state_);
    if (mode_ != ButtonWaitMode::Text) state_.text.skipMode = false;
    // Over text, a click already made ends skip and auto mode.
    if (DiscardButtonReleases(state_) && mode_ == ButtonWaitMode::Text) {
      // Releases are discarded in the other modes too, as that call stands left of the mode test;
      // just these two flags depend on the mode.
      state_.text.skipMode = false;
      state_.text.autoMode = false;
    }
    platform.RemoveMessages(MessageKind::Char);
    // Must come before ClearRequests: a click in a message still waiting would otherwise count as
    // an answer to this wait.
    HandleWaitingMessage(state_);
    ClearRequests();
    ShowButtonsNormal(state_);
    // Tested after ShowButtonsNormal, so the normal looks are shown even when the wait over text
    // ends at once.
    if (TextModeEnds()) return false;
    for (const Button& button : table_.buttons) {
      if (button.kind == ButtonKind::Choice) ShowChoiceButton(state_, button, false);
    }
    // Hover is evaluated at once, wherever the pointer already is.
    Hover(HitTest(platform.MouseX(), platform.MouseY()));
    return true;
  }

  void ClearRequests() {
    state_.window.advanceRequest = false;
    state_.window.rightClickRequest = false;
    state_.window.middleClickRequest = false;
  }

  uint32_t Now() { return state_.platform->Now(); }

  // Over text the wait gives way, as a click wait does, to skip mode and Ctrl.
  bool TextModeEnds() {
    if (mode_ != ButtonWaitMode::Text) return false;
    // Skip mode ends the wait here only while autoclick is 0; the skip key does so whatever
    // autoclick is.
    return (state_.text.skipMode && state_.text.autoclickMs == 0) || SkipKeyHeld(state_);
  }

  // Over text auto mode and autoclick end the wait by themselves.
  std::optional<uint32_t> SelfEndsAt() {
    if (mode_ != ButtonWaitMode::Text) return std::nullopt;
    return ClickWaitEndsAt(state_, startedAt_, 0);
  }

  int32_t Finish(int32_t result) {
    table_.lastWaitMs = static_cast<int32_t>(Now() - startedAt_);
    return result;
  }

  // Choice buttons outside choice mode stand on the page: a result that
  // leaves them behind clears it.
  int32_t LeavePage(int32_t result) {
    const bool choices = std::any_of(table_.buttons.begin(), table_.buttons.end(),
                                     [](const Button& button) { return button.kind == ButtonKind::Choice; });
    if (choices && mode_ != ButtonWaitMode::Choice) ClearTextPage(state_);
    return result;
  }

  bool TimedOut() {
    if (options_.timeoutMs < 0) return false;
    // Started at 1000 with a timeout of 500, the wait runs out from 1501 on. A timeout of 0 runs
    // out after one millisecond, a negative one not at all. With timeoutWaitsForVoice, a wait that
    // has run out goes on while the voice channel plays.
    if (!Reached(Now(), startedAt_ + static_cast<uint32_t>(options_.timeoutMs) + 1)) return false;
    return !options_.timeoutWaitsForVoice || !IsChannelPlaying(state_, kVoiceChannel);
  }

  int32_t Loop() {
    const bool skipAtStart = state_.text.skipMode;
    const bool autoAtStart = state_.text.autoMode;
    // An Enter still held from before the wait has to be let go first, or that same press would
    // answer this wait too.
    enterReleased_ = !KeyHeld(state_, platform::kKeyReturn);
    LongWaitSave longWait(startedAt_);
    bool animating = true;
    for (;;) {
      // Compared with the modes at the start, so with `skipOff` set a switch in either direction
      // ends the wait.
      if (reports_.skipOff && state_.text.skipMode != skipAtStart) return Finish(kSkipChangedResult);
      if (reports_.skipOff && state_.text.autoMode != autoAtStart) return Finish(kAutoChangedResult);
      if (TextModeEnds() || state_.startup.menuResetRequested) return Finish(kButtonNone);
      longWait.Check(state_, Now());
      // Leaves by break, not return, to reach the closing steps below the loop, which the other
      // ends skip.
      if (TimedOut()) break;
      const std::optional<uint32_t> endsAt = SelfEndsAt();
      if (endsAt && Reached(Now(), *endsAt)) return Finish(kButtonNone);
      // Tells "nothing came" from "a message was handled but gives nothing to react to". The pause
      // is taken just in the first case, so waiting messages are worked off without delay.
      bool processed = false;
      if (const std::optional<Message> message = StepAndSee(state_, processed)) {
        if (const std::optional<int32_t> result = React(*message)) return Finish(*result);
      } else if (!processed) {
        PauseUntil(state_, kIdlePauseMs, endsAt ? std::min(*endsAt, PauseDeadline()) : PauseDeadline(), animating);
      }
      if (!KeyHeld(state_, platform::kKeyReturn)) enterReleased_ = true;
      // Checked on each pass, not per message, so a pointer that rested on the item from the start
      // counts too. With a range of 3 to 5, hovering number 4 returns 4 without a click; a low
      // bound of 0 or less turns this off.
      if (hovered_.Any() && state_.input.mouseOverLow > 0) {
        const int32_t number = HoveredNumber();
        if (number >= state_.input.mouseOverLow && number <= state_.input.mouseOverHigh) return Finish(number);
      }
      animating = IdleStep(state_);
    }
    SaveGlobalData(state_);
    table_.lastWaitMs = options_.timeoutMs;
    // The plain timeout and wheel up are both -2, so with the wheel switched on the timeout
    // returns -5 to stay distinct.
    return state_.defineSettings.wheelEndsButtonWait ? kButtonTimeoutWithWheel : kButtonTimeout;
  }

  uint32_t PauseDeadline() {
    // The extra millisecond matches TimedOut, so the pause does not aim just short of the moment
    // that ends the wait.
    if (options_.timeoutMs >= 0) return startedAt_ + static_cast<uint32_t>(options_.timeoutMs) + 1;
    return Now() + kLongestPauseMs;
  }

  int32_t HoveredNumber() const {
    if (!hovered_.Any()) return kButtonNone;
    const size_t i = static_cast<size_t>(hovered_.index);
    return hovered_.link ? links_.links[i].number : table_.buttons[i].number;
  }

  // A click's result; a link it returns is remembered for `erasetextbtn`.
  int32_t Chosen() {
    // With nothing hovered the result is 0 and `returned` keeps the -1 that Run set.
    if (hovered_.link) links_.returned = hovered_.index;
    return HoveredNumber();
  }

  // What one processed message does; a value ends the wait.
  std::optional<int32_t> React(const Message& message) {
    WindowState& window = state_.window;
    // Judged on movement alone: a pointer already beyond the line when the wait starts does not
    // end it until it moves.
    if (message.kind == MessageKind::MouseMove && LeftArea(message.y)) return LeaveArea();
    // Presses and releases carry the pointer too: a click lands where it is made.
    if (message.kind == MessageKind::MouseMove || message.kind == MessageKind::ButtonDown ||
        message.kind == MessageKind::ButtonUp) {
      Hover(HitTest(window.mouseX, window.mouseY));
    }
    if (message.kind == MessageKind::KeyDown) {
      // A key without a result falls through, so requests raised by the same message are still
      // tested below.
      if (const std::optional<int32_t> result = ReactToKey(message.key)) return result;
    }
    if (reports_.middleClick && window.middleClickRequest) {
      window.middleClickRequest = false;
      return kMiddleClickResult;
    }
    const bool leftHeld = KeyHeld(state_, platform::kKeyLeftButton);
    if (options_.pressMode == PressMode::Press && leftHeld) return Chosen();
    // A press on an item does not end the wait here; that is left to the advance request below.
    if (options_.pressMode == PressMode::PressOutsideIsZero && leftHeld && !hovered_.Any()) return kButtonNone;
    if (window.advanceRequest) {
      window.advanceRequest = false;
      return LeavePage(Chosen());
    }
    if (state_.defineSettings.wheelEndsButtonWait && message.kind == MessageKind::Wheel && message.wheelNotches != 0) {
      return LeavePage(message.wheelNotches > 0 ? kButtonWheelUp : kButtonWheelDown);
    }
    if (window.rightClickRequest) {
      window.rightClickRequest = false;
      return LeavePage(kButtonRightClick);
    }
    return std::nullopt;
  }

  bool LeftArea(int y) const {
    // With a line of 100, y 99 has left the area and 100 has not; with -100, y 101 has left it and
    // 100 has not. 0 turns the test off.
    return (options_.areaLine > 0 && y < options_.areaLine) || (options_.areaLine < 0 && y > -options_.areaLine);
  }

  int32_t LeaveArea() {
    if (!state_.choice.buttonWaitsKeepWindow) {
      DirtyScreen(state_);
      ShowDirtyNow(state_);
    }
    return LeavePage(kButtonLeftArea);
  }

  std::optional<int32_t> ReactToKey(int key) {
    // With the `cursor` report set, Up and Down go on to the table and return -40 and -42 instead.
    if (!reports_.cursor && (key == platform::kKeyUp || key == platform::kKeyDown)) {
      StepPointer(key == platform::kKeyUp ? -1 : 1);
      return std::nullopt;
    }
    for (const KeyReport& report : kKeyReports) {
      if (report.key == key && reports_.*report.flag) return Reported(key, report.result);
    }
    if (reports_.enter && key == platform::kKeyReturn && enterReleased_) return Reported(key, kEnterResult);
    if (reports_.function && key >= platform::kKeyF1 && key < platform::kKeyF1 + kFunctionKeys) {
      return Reported(key, kFirstFunctionResult - (key - platform::kKeyF1));
    }
    // Comes after the table, so with the `zxc` report set C returns -53 and nothing is copied.
    if (key == kCopyKey && KeyHeld(state_, platform::kKeyShift)) {
      state_.platform->SetClipboardText(platform::SjisToUtf8(state_.text.pageText + "\n"));
      return std::nullopt;
    }
    if (!state_.defineSettings.escSpaceEndButtonWait) return std::nullopt;
    if (key == platform::kKeyEscape) {
      // No deadline, so the wait stands still until Escape is let go. With escapeMoves, an Escape
      // over an item then just moves the pointer and the wait goes on; over nothing it returns
      // -10.
      AwaitRelease(key, std::nullopt);
      if (options_.escapeMoves && hovered_.Any()) {
        state_.platform->WarpPointer(options_.escapeX, options_.escapeY);
        return std::nullopt;
      }
      return kButtonEscape;
    }
    if (key == platform::kKeySpace && !state_.window.inputFieldActive) {
      AwaitRelease(key, std::nullopt);
      // An advance raised while Space was held is dropped, since the space code already answers
      // the wait.
      state_.window.advanceRequest = false;
      return kButtonSpace;
    }
    return std::nullopt;
  }

  int32_t Reported(int key, int32_t result) {
    // With a deadline, a key held down delays its result by about kKeyStepMs at most, unlike
    // Escape and Space.
    AwaitRelease(key, Now() + kKeyStepMs);
    return result;
  }

  // Takes messages until the key is let go (or the deadline passes), then
  // drops the characters it typed.
  void AwaitRelease(int key, std::optional<uint32_t> deadline) {
    while (KeyHeld(state_, key) && !(deadline && Reached(Now(), *deadline))) {
      MessageStepOrPause(state_);
    }
    state_.platform->RemoveMessages(MessageKind::Char);
  }

  // Up and Down move the pointer to the previous or next button, at most one
  // step per 125 ms; buttons off the top or left edge are passed over.
  void StepPointer(int direction) {
    if (!keyPace_.Ready(Now())) return;
    const int count = static_cast<int>(table_.buttons.size());
    // From a link or from nothing, the search starts outside the table, at -1.
    int target = hovered_.link ? -1 : hovered_.index;
    // At most one round: the search ends even if no button qualifies, and an empty table is not
    // indexed.
    for (int tries = 0; tries < count; ++tries) {
      target = WrappedStep(target, direction, count);
      const Button& button = table_.buttons[static_cast<size_t>(target)];
      if (button.x > 0 && button.y > 0) {
        const auto [x, y] = PointerSpot(button);
        // Moves the pointer alone; hovered_ changes later, when Hover gets the new position.
        state_.platform->WarpPointer(x, y);
        break;
      }
    }
    keyPace_.Stepped(Now());
  }

  // The button's top-left corner, or with transparent hit its first opaque
  // pixel, row by row.
  std::pair<int, int> PointerSpot(const Button& button) {
    if (!options_.transparentHit || !button.SpriteBased()) return {button.x, button.y};
    const ImageSlot& slot = state_.graphics.layers.sprites[static_cast<size_t>(button.sprite)].slot;
    for (int32_t y = 0; y < button.height; ++y) {
      for (int32_t x = 0; x < button.width; ++x) {
        if (!IsTransparentAt(slot, x, y)) return {button.x + x, button.y + y};
      }
    }
    // A sprite without an opaque pixel in the button's area falls back to the corner.
    return {button.x, button.y};
  }

  // The last button, then the last link, under the pointer that is not masked.
  HoverItem HitTest(int px, int py) const {
    // The loops do not stop at a hit, so later buttons win over earlier ones and a link wins over
    // a button.
    HoverItem hit;
    for (size_t i = 0; i < table_.buttons.size(); ++i) {
      const Button& button = table_.buttons[i];
      // With a mask of 5, number 5 is inert and 6 is live; the default of -1 leaves 0 and up live.
      if (button.number <= options_.maskNumber) continue;
      // Right and Bottom are inclusive: x 10 with width 20 covers 10 to 29, and width 0 covers
      // nothing.
      if (px < button.x || px > button.Right() || py < button.y || py > button.Bottom()) continue;
      if (options_.transparentHit && button.SpriteBased()) {
        const Sprite& sprite = state_.graphics.layers.sprites[static_cast<size_t>(button.sprite)];
        if (IsTransparentAt(sprite.slot, px - sprite.x, py - sprite.y)) continue;
      }
      hit = {false, static_cast<int>(i)};
    }
    if (!links_.areButtons) return hit;
    const LinkGrid grid = PageLinkGrid(state_);
    for (size_t i = 0; i < links_.links.size(); ++i) {
      const TextLink& link = links_.links[i];
      if (link.number > options_.maskNumber && TextLinkHit(link, grid, px, py)) hit = {true, static_cast<int>(i)};
    }
    return hit;
  }

  void ShowLook(HoverItem item, bool hovered) {
    if (!item.Any()) return;
    const size_t i = static_cast<size_t>(item.index);
    if (item.link) {
      ShowTextLinkLook(state_, links_.links[i], hovered);
    } else {
      ShowButtonLook(state_, table_.buttons[i], hovered);
    }
  }

  void Hover(HoverItem hit) {
    // Without this test each mouse move within an item would draw its look again.
    if (hit == hovered_) return;
    // The old item goes back to normal first, so the new look lies on top where the two overlap.
    ShowLook(hovered_, false);
    hovered_ = hit;
    ShowLook(hovered_, true);
  }

  EngineState& state_;
  const ButtonWaitMode mode_;
  ButtonTable& table_;
  TextLinks& links_;
  const ButtonWaitOptions& options_;
  const KeyReportFlags& reports_;
  uint32_t startedAt_ = 0;
  HoverItem hovered_;
  bool enterReleased_ = false;
  KeyStepPace keyPace_;
};

}  // namespace

// Each call builds a fresh object, so hover, key pacing and the Enter rule start anew; the elapsed
// time and the returned link outlive it in the engine state.
int32_t RunButtonWait(EngineState& state, ButtonWaitMode mode) { return ButtonWait(state, mode).Run(); }

}  // namespace velmora
