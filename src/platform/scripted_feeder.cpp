/*
 * Plays a list of scripted events into a platform's message queue and supplies the answers for
 * message boxes. Feed and TakeAnswer advance the same position in the list, so an answer goes to a
 * box only if it is next in line when the box asks. Deliver keeps the pointer position that later
 * button and wheel messages receive.
 */
#include "platform/scripted_feeder.h"

namespace velmora::platform {
namespace {
constexpr uint32_t kAutoClickDelayMs = 100;

// The signed difference survives the clock's wrap: with now = 5 and a deadline of 0xFFFFFFFB it is
// 10, so the deadline has passed. This holds for distances below 2^31 ms.
bool Before(uint32_t now, uint32_t deadline) { return static_cast<int32_t>(now - deadline) < 0; }
}  // namespace

ScriptedFeeder::ScriptedFeeder(std::vector<ScriptedEvent> events, bool autoClick, ScreenshotWriter screenshot)
    : events_(std::move(events)), autoClick_(autoClick), screenshot_(std::move(screenshot)) {}

MessageBoxResult AnswerOfButtons(MessageBoxButtons buttons, bool positive) {
  switch (buttons) {
    case MessageBoxButtons::YesNo:
      return positive ? MessageBoxResult::Yes : MessageBoxResult::No;
    case MessageBoxButtons::OkCancel:
      return positive ? MessageBoxResult::Ok : MessageBoxResult::Cancel;
    case MessageBoxButtons::Ok:
      break;
  }
  return MessageBoxResult::Ok;
}

std::optional<bool> ScriptedFeeder::TakeAnswer() {
  // A preceding quit comes first and leaves a scripted answer in place for the next box.
  if (confirmNextQuestion_) {
    confirmNextQuestion_ = false;
    return true;
  }
  if (next_ < events_.size() && events_[next_].kind == ScriptedEvent::Kind::Answer) {
    return events_[next_++].positiveAnswer;
  }
  return std::nullopt;
}

// Button and wheel messages carry the pointer position of the moment.
void ScriptedFeeder::Deliver(const ScriptedEvent& event, Platform& target) {
  // Works on a copy, so filling in the position leaves the event itself unchanged.
  for (Message message : event.messages) {
    if (message.kind == MessageKind::MouseMove) {
      pointerX_ = message.x;
      pointerY_ = message.y;
    } else if (message.kind == MessageKind::ButtonDown || message.kind == MessageKind::ButtonUp ||
               message.kind == MessageKind::Wheel) {
      message.x = pointerX_;
      message.y = pointerY_;
    }
    target.PostMessage(message);
  }
  if (event.kind == ScriptedEvent::Kind::Quit) confirmNextQuestion_ = true;
}

void ScriptedFeeder::Feed(uint32_t now, Platform& target) {
  if (Before(now, quietUntil_)) return;
  while (next_ < events_.size()) {
    const ScriptedEvent& event = events_[next_++];
    switch (event.kind) {
      case ScriptedEvent::Kind::Wait:
        // Counted from the moment the wait is reached: 500 ms read at 1000 holds events back until
        // 1500.
        quietUntil_ = now + event.waitMs;
        return;
      case ScriptedEvent::Kind::Screenshot:
        screenshot_(event.file);
        // A screenshot posts no message, so the loop goes on to the next event in the same call.
        continue;
      case ScriptedEvent::Kind::Answer:
        // No box took it: it answered nothing and is dropped.
        continue;
      case ScriptedEvent::Kind::Messages:
      case ScriptedEvent::Kind::Quit:
        Deliver(event, target);
        return;
    }
  }
  if (!autoClick_) return;
  // The first call after the script has run out only sets the time. At 2000 that is 2100; the
  // first call from then on clicks and clears it, so the next click waits anew.
  if (!autoClickAt_) autoClickAt_ = now + kAutoClickDelayMs;
  if (Before(now, *autoClickAt_)) return;
  autoClickAt_.reset();
  ScriptedEvent click;
  // No position is given here; Deliver puts in the current pointer place.
  click.messages = {Message{.kind = MessageKind::ButtonDown}, Message{.kind = MessageKind::ButtonUp}};
  Deliver(click, target);
}

}  // namespace velmora::platform
