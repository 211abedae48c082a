/*
 * Shows a list of texts in the text window and blocks until one is clicked, returning its index.
 * The layout runs first, because it fills the start lines and the common width that hit-testing,
 * highlighting and pointer stepping read. The loop then takes one message at a time, turns the
 * pointer's position into a hovered index and answers a click request with that index. Up and Down
 * do not choose: they move the pointer, and the highlight changes when a later mouse message is
 * hit-tested.
 */
#include "choice/choice_wait.h"

#include <algorithm>

#include "audio/sound_channels.h"
#include "choice/wait_step.h"
#include "graphics/compose.h"
#include "graphics/run_effect.h"
#include "input/idle_step.h"
#include "input/waits.h"
#include "platform/key_codes.h"
#include "startup/engine_state.h"
#include "text/string_renderer.h"
#include "text/text_window_show.h"

namespace velmora {
namespace {

using platform::Message;
using platform::MessageKind;

enum ChoiceSound { kAppearSound = 0, kOverSound = 1, kClickSound = 2 };

class ChoiceWait {
 public:
  // Keeps a reference to the texts, so the list must outlive the wait. The column is copied before
  // the window is brought up and stays the left edge of the choices.
  ChoiceWait(EngineState& state, const std::vector<ByteString>& texts)
      : state_(state), texts_(texts), column_(state.text.cursorColumn) {}

  int32_t Run() {
    PlayChoiceSound(kAppearSound);
    state_.text.skipMode = false;
    BringWindow();
    Layout();
    // Releases, characters and requests from before the choices appeared are dropped, so an
    // earlier click cannot pick one.
    state_.platform->RemoveMessages(MessageKind::ButtonUp, platform::MouseButton::Left);
    state_.platform->RemoveMessages(MessageKind::Char);
    state_.window.advanceRequest = false;
    state_.window.rightClickRequest = false;
    // Highlights a choice the pointer already rests on, without waiting for it to move.
    Hover(HitTest(state_.platform->MouseX(), state_.platform->MouseY()));
    bool animating = true;
    while (!state_.startup.menuResetRequested) {
      bool processed = false;
      if (const std::optional<Message> message = StepAndSee(state_, processed)) {
        if (const std::optional<int32_t> chosen = React(*message)) return *chosen;
      } else if (!processed) {
        // No pause follows a handled message, even a timer that gave nothing to react to, so the
        // queue is worked off first.
        PauseUntil(state_, kIdlePauseMs, state_.platform->Now() + kLongestPauseMs, animating);
      }
      animating = IdleStep(state_);
    }
    return -1;
  }

 private:
  void PlayChoiceSound(ChoiceSound which) {
    const ByteString& sound = state_.audio.choiceSounds[which];
    if (!sound.empty()) PlaySystemSound(state_, sound, false);
  }

  void BringWindow() {
    if (state_.textWindow.shown) {
      state_.textWindow.inComposition = true;
      RefreshTextWindow(state_, kEffectAtOnce);
    } else {
      ShowTextWindow(state_);
    }
  }

  // Each choice starts at the cursor's column on the line after the previous
  // one ended; a long one wraps to column 0.
  void Layout() {
    // At least 1, since the line count below divides by it.
    const int perLine = std::max(1, state_.text.charactersPerLine);
    int line = state_.text.cursorLine;
    for (size_t k = 0; k < texts_.size(); ++k) {
      startLines_.push_back(line);
      widest_ = std::max(widest_, Draw(k, false));
      // Two bytes make a cell, rounded up. With 20 cells per line and the cursor at column 5, a
      // text of 50 bytes has 25 cells: 15 fit on the first line, 10 go beyond, and the next choice
      // starts 2 lines down.
      const int cells = static_cast<int>((texts_[k].size() + 1) / 2);
      const int beyondFirst = std::max(0, cells - (perLine - column_));
      line += 1 + (beyondFirst + perLine - 1) / perLine;
    }
    startLines_.push_back(line);
  }

  // Draws choice k in the on- or off-colour over the scene; returns its width in cells.
  int Draw(size_t k, bool on) {
    const int32_t colour = on ? state_.choice.choiceOnColour : state_.choice.choiceOffColour;
    return DrawStringOverScene(state_, texts_[k], column_, startLines_[k], colour, WindowStringLayout(state_));
  }

  int HitTest(int px, int py) const {
    const TextWindow& window = state_.textWindow;
    const int pitchX = window.cells.pitchX;
    const int pitchY = window.cells.pitchY;
    // The left edge itself is outside, which is why StepPointer aims one pixel further right. All
    // choices share the width of the widest.
    if (px <= window.originX + column_ * pitchX || px > window.originX + (column_ + widest_) * pitchX) return -1;
    for (size_t k = 0; k < texts_.size(); ++k) {
      if (py >= window.originY + startLines_[k] * pitchY && py < window.originY + startLines_[k + 1] * pitchY) {
        return static_cast<int>(k);
      }
    }
    return -1;
  }

  void Hover(int hit) {
    // Keeps the sound and the redrawing to real changes, not every mouse move.
    if (hit == hovered_) return;
    if (hit >= 0) PlayChoiceSound(kOverSound);
    if (hovered_ >= 0) Draw(static_cast<size_t>(hovered_), false);
    hovered_ = hit;
    if (hovered_ >= 0) Draw(static_cast<size_t>(hovered_), true);
  }

  std::optional<int32_t> React(const Message& message) {
    WindowState& window = state_.window;
    if (message.kind == MessageKind::KeyDown &&
        (message.key == platform::kKeyUp || message.key == platform::kKeyDown)) {
      StepPointer(message.key == platform::kKeyUp ? -1 : 1);
    }
    if (message.kind == MessageKind::MouseMove || message.kind == MessageKind::ButtonUp) {
      Hover(HitTest(window.mouseX, window.mouseY));
    }
    if (window.advanceRequest) {
      // Taken back even when no choice is hovered, so a click beside the choices does not count
      // once the pointer reaches one.
      window.advanceRequest = false;
      if (hovered_ >= 0) {
        PlayChoiceSound(kClickSound);
        Draw(static_cast<size_t>(hovered_), false);
        return hovered_;
      }
    }
    // The right-click menu is not part of this wait: a right click is dropped.
    window.rightClickRequest = false;
    return std::nullopt;
  }

  // The pointer goes one pixel right of the choices' left edge, on the
  // first line of the previous or next choice, wrapping around.
  void StepPointer(int direction) {
    if (!keyPace_.Ready(state_.platform->Now())) return;
    const int count = static_cast<int>(texts_.size());
    // WrappedStep divides by the count, so an empty list must return here.
    if (count == 0) return;
    const int target = WrappedStep(hovered_, direction, count);
    const TextWindow& window = state_.textWindow;
    state_.platform->WarpPointer(window.originX + column_ * window.cells.pitchX + 1,
                                 window.originY + startLines_[static_cast<size_t>(target)] * window.cells.pitchY);
    keyPace_.Stepped(state_.platform->Now());
  }

  EngineState& state_;
  const std::vector<ByteString>& texts_;
  const int column_;
  std::vector<int> startLines_;  // one more than the choices: where the last one ended
  int widest_ = 0;
  int hovered_ = -1;
  KeyStepPace keyPace_;
};

}  // namespace

int32_t RunChoiceWait(EngineState& state, const std::vector<ByteString>& texts) {
  return ChoiceWait(state, texts).Run();
}

}  // namespace velmora
