// The headless backend: no window and no device. A virtual clock that every
// sleep advances, and scripted input handed out one event each time the engine
// waits for the player with an empty queue.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/run_options.h"
#include "platform/scripted_feeder.h"
#include "platform/shown_picture.h"

namespace velmora::platform {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(RunOptions options);

  uint32_t Now() override { return clock_; }
  void Sleep(uint32_t ms) override { Advance(ms); }

  void CreateMainWindow(ClientSize size) override { size_ = size; }
  void ResizeMainWindow(ClientSize size) override { size_ = size; }
  void SetWindowTitle(std::string_view) override {}
  void ShowMainWindow() override {}
  void Present(const DisplayImage& image) override;
  int DesktopBitsPerPixel() override { return 32; }
  // Called with the milliseconds each advance of the virtual clock adds, so
  // that what runs on time (the mixer) runs on this clock.
  void SetClockListener(std::function<void(uint32_t)> listener) { clockListener_ = std::move(listener); }
  MessageBoxResult ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8, MessageBoxButtons buttons,
                                  MessageBoxIcon icon) override;
  WallTime WallClock() override;
  // The one window there is always has the focus; full screen and the
  // pointer's look change nothing nobody sees.
  bool HasKeyboardFocus() override { return true; }
  bool SetFullScreen(bool) override { return true; }
  void MinimizeWindow() override {}
  void WarpPointer(int x, int y) override;
  void SetCursorVisible(bool) override {}
  void SetCursorImage(const CursorImage*) override {}
  void AttachDebugPanel(DebugPanel*) override {}
  // What would go to the clipboard goes to standard error after a line
  // "clipboard".
  void SetClipboardText(std::string_view utf8) override;

 protected:
  void Refill(bool engineWaiting) override;
  // The virtual clock keeps the exact pace of the waits.
  void WaitForInput(uint32_t stepMs, uint32_t) override { Advance(stepMs); }

 private:
  void Advance(uint32_t ms);

  std::optional<uint32_t> maxTimeMs_;
  CalendarSeconds startDate_ = 0;  // the wall clock at virtual time 0
  ScriptedFeeder feeder_;
  std::function<void(uint32_t)> clockListener_;
  uint32_t clock_ = 0;
  uint32_t clockAtLastStep_ = 0;
  ClientSize size_;
  ShownPicture shown_;
};

}  // namespace velmora::platform
