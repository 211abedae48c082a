// The seam between the engine and the machine: clock, window, message queue,
// message boxes, input state and presentation. Two backends implement it: SDL
// (a real window) and headless (virtual clock, scripted input).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "platform/cursor_image.h"
#include "platform/debug_panel.h"
#include "platform/key_codes.h"
#include "platform/message.h"
#include "platform/wall_clock.h"

namespace velmora::platform {

struct ClientSize {
  int width = 640;
  int height = 480;
};

// A picture to show: 24-bit pixels, blue-green-red, rows bottom-up.
struct DisplayImage {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  // The part that changed since the picture shown before (top-left origin,
  // within the picture); a width of 0 means all of it.
  int changedLeft = 0;
  int changedTop = 0;
  int changedWidth = 0;
  int changedHeight = 0;
};

enum class MessageBoxButtons : uint8_t { Ok, YesNo, OkCancel };
enum class MessageBoxIcon : uint8_t { None, Error, Question, Warning, Information };
enum class MessageBoxResult : uint8_t { Ok, Yes, No, Cancel };

// True for the answers Yes and OK.
constexpr bool IsPositiveAnswer(MessageBoxResult result) {
  return result == MessageBoxResult::Ok || result == MessageBoxResult::Yes;
}

class Platform {
 public:
  virtual ~Platform() = default;

  // Clock: milliseconds, compared as unsigned 32-bit numbers.
  virtual uint32_t Now() = 0;
  virtual void Sleep(uint32_t ms) = 0;
  // A wait's pause between two looks at the queue: `stepMs`, or while
  // nothing animates up to `longestMs` when input can wake the backend
  // earlier. Never past the next window timer.
  void IdleWait(uint32_t stepMs, uint32_t longestMs);

  // Main window.
  virtual void CreateMainWindow(ClientSize size) = 0;
  // New client size, centred on the desktop.
  virtual void ResizeMainWindow(ClientSize size) = 0;
  virtual void SetWindowTitle(std::string_view utf8) = 0;
  virtual void ShowMainWindow() = 0;
  virtual void Present(const DisplayImage& image) = 0;
  virtual int DesktopBitsPerPixel() = 0;

  virtual MessageBoxResult ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8,
                                          MessageBoxButtons buttons, MessageBoxIcon icon) = 0;

  // The game window has the keyboard focus; key tests answer only then.
  virtual bool HasKeyboardFocus() = 0;
  // Full screen keeps the desktop's display mode and scales the picture to
  // fill it. False when the window system refuses.
  virtual bool SetFullScreen(bool on) = 0;
  virtual void MinimizeWindow() = 0;
  // Moves the pointer to a client pixel of the game picture; the window sees
  // a mouse move there.
  virtual void WarpPointer(int x, int y) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  // The pointer's look over the window; null: the arrow.
  virtual void SetCursorImage(const CursorImage* image) = 0;
  // The debug panel to draw over the game picture while it is open; the
  // record outlives the platform's use of it.
  virtual void AttachDebugPanel(DebugPanel* panel) = 0;
  // Puts the text on the desktop's clipboard.
  virtual void SetClipboardText(std::string_view utf8) = 0;

  // Window timers post Timer messages with their id every period.
  void StartTimer(int id, uint32_t periodMs);
  void StopTimer(int id);

  // The message queue. TakeMessage and PeekMessage first let the backend add
  // what has arrived (SDL events, due timers, the next scripted event).
  bool TakeMessage(Message& out);
  bool PeekMessage(Message& out);
  void RemoveMessages(MessageKind kind);
  // Only the releases or presses of one button; true when any was waiting.
  bool RemoveMessages(MessageKind kind, MouseButton button);
  // Removes the first waiting message of this kind and button; false when none waits.
  bool TakeFirstMessage(MessageKind kind, MouseButton button);
  void PostMessage(const Message& message) { queue_.push_back(message); }

  // Input state as the messages delivered so far left it.
  bool KeyHeld(int key) const { return key >= 0 && key < kKeyCount && keysHeld_[key]; }
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }

  // The local date and time the game sees.
  virtual WallTime WallClock() = 0;

 protected:
  // Adds arrived input to the queue. `engineWaiting` is true when the queue
  // was found empty by a message step (the engine waits for the player).
  virtual void Refill(bool engineWaiting) = 0;
  // Sleeps `stepMs`, or up to `longestMs` when the backend can be woken by
  // input; the headless clock always takes the step.
  virtual void WaitForInput(uint32_t stepMs, uint32_t longestMs) = 0;
  void PostDueTimers();
  void NoteInput(const Message& message);

 private:
  // The number of messages removed.
  template <typename Predicate>
  size_t RemoveMessagesIf(Predicate matches);

  struct Timer {
    int id = 0;
    uint32_t periodMs = 0;
    uint32_t nextDue = 0;
  };
  std::deque<Message> queue_;
  std::array<Timer, 4> timers_{};
  std::array<bool, kKeyCount> keysHeld_{};
  int mouseX_ = 0;
  int mouseY_ = 0;
};

}  // namespace velmora::platform
