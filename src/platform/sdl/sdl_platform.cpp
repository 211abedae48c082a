#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/run_timeout.h"
#include "platform/sdl/debug_overlay.h"
#include "platform/sdl/gl_picture.h"
#include "platform/sdl/sdl_message_box.h"

namespace velmora::platform {
namespace {

// Larger than any texture a GL implementation takes; keeps size arithmetic in range.

[[noreturn]] void ThrowSdlError(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

bool StartVideo() { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

// SDL's Wayland driver can crash outright against some compositors, so it
// is first started in a child process; only a driver that came up there is
// used here.
bool WaylandStartsInChild() {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    _exit(StartVideo() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a Wayland session the picture is sharpest through Wayland itself (the
// compositor scales fractionally instead of stretching an X11 window), so
// that driver is tried first, then X11. A driver the user chose is kept.
bool StartPreferredVideo() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((chosen != nullptr && *chosen != '\0') || wayland == nullptr || *wayland == '\0') return StartVideo();
  if (WaylandStartsInChild()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    if (StartVideo()) return true;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (StartVideo()) return true;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  return StartVideo();
}

}  // namespace

SdlPlatform::Video::Video() {
  // Closing the window is the engine's decision (it asks first), and signals
  // keep their usual meaning: SDL must turn neither into a quit event.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!StartPreferredVideo()) ThrowSdlError("cannot start the video subsystem");
}

SdlPlatform::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void SdlPlatform::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

void SdlPlatform::ContextDeleter::operator()(void* context) const { SDL_GL_DeleteContext(context); }

void SdlPlatform::CursorDeleter::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }

SdlPlatform::SdlPlatform(RunOptions options)
    : maxTimeMs_(options.maxTimeMs),
      startTicks_(SDL_GetTicks()),
      feeder_(std::move(options.events), options.autoClick,
              [this](const std::string& hostPath) { shown_.WritePng(hostPath, size_); }) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::CheckDeadline(uint32_t now) const {
  if (maxTimeMs_ && now - startTicks_ >= *maxTimeMs_) throw RunTimeout{};
}

uint32_t SdlPlatform::Now() {
  const uint32_t now = SDL_GetTicks();
  CheckDeadline(now);
  return now;
}

void SdlPlatform::Sleep(uint32_t ms) {
  // Sleep no further than the end of the run, so --max-time ends it on time.
  if (maxTimeMs_) {
    const uint32_t elapsed = SDL_GetTicks() - startTicks_;
    ms = std::min(ms, elapsed < *maxTimeMs_ ? *maxTimeMs_ - elapsed : 0);
  }
  SDL_Delay(ms);
  CheckDeadline(SDL_GetTicks());
}

// Blocking on the window system's queue instead of waking every few ms keeps
// an idle wait's cost near nothing. Scripted input is fed only at message
// steps, so while some is left the waits keep their pace.
void SdlPlatform::WaitForInput(uint32_t stepMs, uint32_t longestMs) {
  if (longestMs <= stepMs || feeder_.HasWork()) {
    Sleep(stepMs);
    return;
  }
  if (maxTimeMs_) {
    const uint32_t elapsed = SDL_GetTicks() - startTicks_;
    longestMs = std::min(longestMs, elapsed < *maxTimeMs_ ? *maxTimeMs_ - elapsed : 0);
  }
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(longestMs, INT32_MAX)));
  CheckDeadline(SDL_GetTicks());
}

void SdlPlatform::CreateMainWindow(ClientSize size) {
  if (window_) {
    ResizeMainWindow(size);
    return;
  }
  size_ = size;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Caption, system menu and minimise box but no sizing border: SDL's plain
  // non-resizable window.
  window_.reset(SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) ThrowSdlError("cannot create the main window");
  context_.reset(SDL_GL_CreateContext(window_.get()));
  if (!context_) ThrowSdlError("cannot create the OpenGL context");
  // Like a blit to a window, showing a picture does not wait for the display's refresh.
  SDL_GL_SetSwapInterval(0);
  picture_ = std::make_unique<GlPicture>();
  if (!shown_.Empty()) picture_->Upload(shown_.Image());
  Redraw();
}

void SdlPlatform::ResizeMainWindow(ClientSize size) {
  size_ = size;
  if (!window_) return;
  SDL_SetWindowSize(window_.get(), size.width, size.height);
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlPlatform::SetWindowTitle(std::string_view utf8) {
  if (window_) SDL_SetWindowTitle(window_.get(), std::string(utf8).c_str());
}

void SdlPlatform::ShowMainWindow() {
  if (window_) SDL_ShowWindow(window_.get());
}

void SdlPlatform::Present(const DisplayImage& image) {
  if (!shown_.Keep(image) || !picture_) return;
  picture_->Upload(shown_.Changed());
  Redraw();
}

void SdlPlatform::SetPresentStyle(PresentStyle style) {
  style_ = style;
  Redraw();
}

void SdlPlatform::Redraw() {
  if (!picture_) return;
  const Extent drawable = DrawableSize();
  picture_->Draw(drawable, FitPicture(PictureSize(), drawable, style_.integerScale), style_.smooth);
  if (overlay_ && DebugPanelShown(debugPanel_)) {
    overlay_->Draw(*debugPanel_);
    overlayDrawnAt_ = SDL_GetTicks();
  }
  SDL_GL_SwapWindow(window_.get());
}

Extent SdlPlatform::DrawableSize() const {
  Extent size;
  SDL_GL_GetDrawableSize(window_.get(), &size.width, &size.height);
  return size;
}

// The picture shown, or before the first one the client area it will fill.
Extent SdlPlatform::PictureSize() const {
  if (shown_.Empty()) return Extent{size_.width, size_.height};
  return Extent{shown_.Image().width, shown_.Image().height};
}

PixelPoint SdlPlatform::ToClient(int x, int y) const {
  if (!window_) return {x, y};
  Extent window;
  SDL_GetWindowSize(window_.get(), &window.width, &window.height);
  return WindowToPicture(x, y, window, DrawableSize(), PictureSize(), style_.integerScale);
}

int SdlPlatform::DesktopBitsPerPixel() {
  const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_.get())) : 0;
  SDL_DisplayMode mode;
  // An unknown depth is taken for a modern one rather than refusing to start.
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return 32;
  return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

MessageBoxResult SdlPlatform::ShowMessageBox(std::string_view captionUtf8, std::string_view textUtf8,
                                             MessageBoxButtons buttons, MessageBoxIcon icon) {
  // Scripted input answers a box without showing it.
  if (const std::optional<bool> answer = feeder_.TakeAnswer()) return AnswerOfButtons(buttons, *answer);
  return ShowSdlMessageBox(window_.get(), captionUtf8, textUtf8, buttons, icon);
}

WallTime SdlPlatform::WallClock() { return WallTimeAt(LocalCalendarNow()); }

void SdlPlatform::SetClipboardText(std::string_view utf8) { SDL_SetClipboardText(std::string(utf8).c_str()); }

bool SdlPlatform::HasKeyboardFocus() {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool SdlPlatform::SetFullScreen(bool on) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  Redraw();
  return true;
}

void SdlPlatform::MinimizeWindow() {
  if (window_) SDL_MinimizeWindow(window_.get());
}

void SdlPlatform::WarpPointer(int x, int y) {
  if (!window_) return;
  Extent window;
  SDL_GetWindowSize(window_.get(), &window.width, &window.height);
  const PixelPoint at = PictureToWindow(x, y, window, DrawableSize(), PictureSize(), style_.integerScale);
  SDL_WarpMouseInWindow(window_.get(), at.x, at.y);
}

void SdlPlatform::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void SdlPlatform::SetCursorImage(const CursorImage* image) {
  if (image == nullptr) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    cursor_.reset();
    return;
  }
  // SDL copies the pixels into the cursor, so the surface may go at once.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->rgba.data()), image->width, image->height, 32,
                                         image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  std::unique_ptr<SDL_Cursor, CursorDeleter> cursor(SDL_CreateColorCursor(surface, image->hotX, image->hotY));
  SDL_FreeSurface(surface);
  if (!cursor) return;
  SDL_SetCursor(cursor.get());
  cursor_ = std::move(cursor);
}

void SdlPlatform::AttachDebugPanel(DebugPanel* panel) {
  debugPanel_ = panel;
  if (!overlay_ && context_) overlay_ = std::make_unique<DebugOverlay>(window_.get(), context_.get());
  Redraw();
}

void SdlPlatform::RefreshOverlay(bool inputArrived) {
  // Software GL makes every frame costly: the panel follows input at once and
  // a changing log ten times a second.
  constexpr uint32_t kLogFrameMs = 100;
  if (!overlay_ || !DebugPanelShown(debugPanel_)) return;
  const bool logChanged = debugPanel_->logVersion != overlayLogVersion_;
  if (!inputArrived && !(logChanged && SDL_GetTicks() - overlayDrawnAt_ >= kLogFrameMs)) return;
  overlayLogVersion_ = debugPanel_->logVersion;
  Redraw();
}

}  // namespace velmora::platform
