// The windowed backend: a real window whose OpenGL context shows the display
// surface letterboxed, SDL events translated into the engine's messages, SDL
// message boxes and the real millisecond clock. Scripted input (--input,
// --auto) is fed exactly as the headless backend feeds it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/run_options.h"
#include "platform/scripted_feeder.h"
#include "platform/sdl/letterbox.h"
#include "platform/shown_picture.h"

struct SDL_Cursor;
struct SDL_Window;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;
struct SDL_WindowEvent;
union SDL_Event;

namespace velmora::platform {

class DebugOverlay;
class GlPicture;

// How the picture is scaled into the window.
struct PresentStyle {
  bool integerScale = false;  // whole-number scale factors only
  bool smooth = true;         // linear filtering; false: nearest neighbour
};

class SdlPlatform final : public Platform {
 public:
  // Starts SDL's video subsystem; throws std::runtime_error when it cannot.
  explicit SdlPlatform(RunOptions options);
  ~SdlPlatform() override;

  uint32_t Now() override;
  void Sleep(uint32_t ms) override;

  void CreateMainWindow(ClientSize size) override;
  void ResizeMainWindow(ClientSize size) override;
  void SetWindowTitle(std::string_view utf8) override;
  void ShowMainWindow() override;
  void Present(const DisplayImage& image) override;
  int DesktopBitsPerPixel() override;
  MessageBoxResult ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8, MessageBoxButtons buttons,
                                  MessageBoxIcon icon) override;
  WallTime WallClock() override;
  bool HasKeyboardFocus() override;
  bool SetFullScreen(bool on) override;
  void MinimizeWindow() override;
  void WarpPointer(int x, int y) override;
  void SetCursorVisible(bool visible) override;
  void SetCursorImage(const CursorImage* image) override;
  void AttachDebugPanel(DebugPanel* panel) override;
  void SetClipboardText(std::string_view utf8) override;

  void SetPresentStyle(PresentStyle style);

 protected:
  void Refill(bool engineWaiting) override;
  void WaitForInput(uint32_t stepMs, uint32_t longestMs) override;

 private:
  // SDL's video subsystem for the lifetime of the platform: the first member,
  // so it is started before and stopped after everything that uses it.
  struct Video {
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
  };
  struct WindowDeleter {
    void operator()(SDL_Window* window) const;
  };
  struct ContextDeleter {
    void operator()(void* context) const;
  };
  struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const;
  };

  void CheckDeadline(uint32_t now) const;
  void Redraw();
  // The debug panel needs frames of its own while it is open, to follow
  // input and the log.
  void RefreshOverlay(bool inputArrived);
  Extent DrawableSize() const;
  Extent PictureSize() const;
  PixelPoint ToClient(int x, int y) const;

  // Event translation (sdl_events.cpp); each returns whether it posted a message.
  bool Translate(const SDL_Event& event, bool& repaint);
  bool TranslateKey(const SDL_KeyboardEvent& event);
  bool TranslateText(const SDL_TextInputEvent& event);
  bool TranslateWindowEvent(const SDL_WindowEvent& event, bool& repaint);

  Video video_;
  std::optional<uint32_t> maxTimeMs_;
  uint32_t startTicks_ = 0;
  ScriptedFeeder feeder_;
  ClientSize size_;
  PresentStyle style_;
  ShownPicture shown_;  // for redraws and `screenshot`
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<void, ContextDeleter> context_;
  // Destroyed first, while the context still exists.
  std::unique_ptr<GlPicture> picture_;
  std::unique_ptr<DebugOverlay> overlay_;
  DebugPanel* debugPanel_ = nullptr;
  std::unique_ptr<SDL_Cursor, CursorDeleter> cursor_;
  uint32_t overlayDrawnAt_ = 0;
  uint32_t overlayLogVersion_ = 0;
};

}  // namespace velmora::platform
