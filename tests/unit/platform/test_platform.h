// A platform with a clock the test sets and no backend of its own: the
// queue, the timers and the input state are the shared Platform's.
#pragma once

#include "platform/platform.h"

namespace velmora::testing {

class TestPlatform final : public platform::Platform {
 public:
  uint32_t now = 0;
  int emptySteps = 0;                                                  // message steps that found the queue empty
  platform::MessageBoxResult answer = platform::MessageBoxResult::Ok;  // what every box answers
  int boxesShown = 0;
  bool fullScreen = false;

  uint32_t Now() override { return now; }
  void Sleep(uint32_t ms) override { now += ms; }
  void CreateMainWindow(platform::ClientSize) override {}
  void ResizeMainWindow(platform::ClientSize) override {}
  void SetWindowTitle(std::string_view) override {}
  void ShowMainWindow() override {}
  void Present(const platform::DisplayImage&) override {}
  int DesktopBitsPerPixel() override { return 32; }
  platform::MessageBoxResult ShowMessageBox(std::string_view, std::string_view, platform::MessageBoxButtons,
                                            platform::MessageBoxIcon) override {
    ++boxesShown;
    return answer;
  }
  platform::WallTime WallClock() override { return {}; }
  bool HasKeyboardFocus() override { return true; }
  bool SetFullScreen(bool on) override {
    fullScreen = on;
    return true;
  }
  void MinimizeWindow() override {}
  void WarpPointer(int, int) override {}
  void SetCursorVisible(bool) override {}
  void SetCursorImage(const platform::CursorImage*) override {}
  void AttachDebugPanel(platform::DebugPanel*) override {}
  void SetClipboardText(std::string_view) override {}

 protected:
  void WaitForInput(uint32_t stepMs, uint32_t) override { now += stepMs; }
  void Refill(bool engineWaiting) override {
    PostDueTimers();
    if (engineWaiting) ++emptySteps;
  }
};

}  // namespace velmora::testing
