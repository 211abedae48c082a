// Hands scripted input to a backend's queue, one event each time the engine
// waits with an empty queue. Used by both backends (--input works with and
// without a window).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/scripted_input.h"
#include "platform/platform.h"

namespace velmora::platform {

class ScriptedFeeder {
 public:
  using ScreenshotWriter = std::function<void(const std::string& hostPath)>;

  ScriptedFeeder(std::vector<ScriptedEvent> events, bool autoClick, ScreenshotWriter screenshot);

  // The engine found the queue empty at `now`: post the next event, if its time has come.
  void Feed(uint32_t now, Platform& target);
  // Whether events are left to deliver, or --auto will answer the next wait.
  bool HasWork() const { return next_ < events_.size() || autoClick_; }
  // A message box is shown: the answer scripted for it (yes after a `quit`,
  // or an `answer` event next in line, which is taken), else nothing.
  std::optional<bool> TakeAnswer();
  // The engine moved the pointer: later clicks without a place land there.
  void MovePointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
  }

 private:
  void Deliver(const ScriptedEvent& event, Platform& target);

  std::vector<ScriptedEvent> events_;
  bool autoClick_ = false;
  ScreenshotWriter screenshot_;
  size_t next_ = 0;
  uint32_t quietUntil_ = 0;              // a scripted `wait` holds back the next event
  std::optional<uint32_t> autoClickAt_;  // --auto: when the pending answer click comes
  bool confirmNextQuestion_ = false;
  int pointerX_ = 0;
  int pointerY_ = 0;
};

// The box's own button for a positive (yes, OK) or negative answer.
MessageBoxResult AnswerOfButtons(MessageBoxButtons buttons, bool positive);

}  // namespace velmora::platform
