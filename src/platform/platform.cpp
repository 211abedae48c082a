/*
 * Keeps the message queue, the timers and the held-key state that the backends share. A backend
 * adds messages through Refill, and the engine takes, peeks at or removes them here. Key, button
 * and pointer state changes when a message leaves the queue, not when it arrives, so it stays in
 * step with what the engine has handled.
 */
#include "platform/platform.h"

#include <algorithm>

namespace velmora::platform {

void Platform::StartTimer(int id, uint32_t periodMs) {
  Timer* slot = nullptr;
  for (Timer& timer : timers_) {
    // A free slot (period 0) is only provisional: the search goes on, and a slot already holding
    // this id replaces it, so restarting a timer does not create a second one.
    if (timer.id == id || (slot == nullptr && timer.periodMs == 0)) slot = &timer;
    if (timer.id == id) break;
  }
  // With every slot in use by other ids, the request is dropped.
  if (slot == nullptr) return;
  *slot = Timer{id, periodMs, Now() + periodMs};
}

void Platform::StopTimer(int id) {
  for (Timer& timer : timers_) {
    if (timer.id == id) timer = Timer{};
  }
}

void Platform::IdleWait(uint32_t stepMs, uint32_t longestMs) {
  const uint32_t now = Now();
  for (const Timer& timer : timers_) {
    if (timer.periodMs == 0) continue;
    // The signed difference stays right when the clock wraps: due at 5 with now at 0xFFFFFFFB
    // gives 10.
    const auto untilDue = static_cast<int32_t>(timer.nextDue - now);
    longestMs = std::min(longestMs, static_cast<uint32_t>(std::max(untilDue, 0)));
  }
  if (!queue_.empty()) longestMs = 0;
  // The upper limit never falls below stepMs, even with a timer due or a message queued.
  WaitForInput(stepMs, std::max(longestMs, stepMs));
}

// Like a window system's timer, at most one message per timer is pending and
// missed periods are not made up.
void Platform::PostDueTimers() {
  const uint32_t now = Now();
  for (Timer& timer : timers_) {
    if (timer.periodMs == 0 || static_cast<int32_t>(now - timer.nextDue) < 0) continue;
    // Counting from now skips missed periods: a 100 ms timer due at 200 but seen at 350 is next
    // due at 450.
    timer.nextDue = now + timer.periodMs;
    const bool pending = std::any_of(queue_.begin(), queue_.end(), [&](const Message& m) {
      return m.kind == MessageKind::Timer && m.timerId == timer.id;
    });
    if (!pending) queue_.push_back(Message{.kind = MessageKind::Timer, .timerId = timer.id});
  }
}

void Platform::NoteInput(const Message& message) {
  switch (message.kind) {
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
      if (message.key >= 0 && message.key < kKeyCount) keysHeld_[message.key] = message.kind == MessageKind::KeyDown;
      break;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp: {
      const int key = message.button == MouseButton::Left    ? kKeyLeftButton
                      : message.button == MouseButton::Right ? kKeyRightButton
                                                             : kKeyMiddleButton;
      // Mouse buttons share the held-key table with the keyboard, under their own key codes.
      keysHeld_[key] = message.kind == MessageKind::ButtonDown;
      break;
    }
    case MessageKind::MouseMove:
      mouseX_ = message.x;
      mouseY_ = message.y;
      break;
    default:
      break;
  }
}

bool Platform::TakeMessage(Message& out) {
  // An empty queue tells the backend that the engine is waiting; the other methods here pass
  // false.
  Refill(queue_.empty());
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  NoteInput(out);
  return true;
}

// The message stays queued, so the input state is left as it is.
bool Platform::PeekMessage(Message& out) {
  Refill(false);
  if (queue_.empty()) return false;
  out = queue_.front();
  return true;
}

void Platform::RemoveMessages(MessageKind kind) {
  RemoveMessagesIf([&](const Message& m) { return m.kind == kind; });
}

bool Platform::RemoveMessages(MessageKind kind, MouseButton button) {
  return RemoveMessagesIf([&](const Message& m) { return m.kind == kind && m.button == button; }) != 0;
}

// Earlier messages that do not match are passed over and keep their place in the queue.
bool Platform::TakeFirstMessage(MessageKind kind, MouseButton button) {
  Refill(false);
  const auto found = std::find_if(queue_.begin(), queue_.end(),
                                  [&](const Message& m) { return m.kind == kind && m.button == button; });
  if (found == queue_.end()) return false;
  NoteInput(*found);
  queue_.erase(found);
  return true;
}

template <typename Predicate>
size_t Platform::RemoveMessagesIf(Predicate matches) {
  Refill(false);
  return std::erase_if(queue_, [&](const Message& m) {
    if (!matches(m)) return false;
    NoteInput(m);  // the button or key still changed state
    return true;
  });
}

}  // namespace velmora::platform
