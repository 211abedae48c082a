// SDL events into the engine's messages, in the order and shape a window
// system delivers them: key down, its character, key up; mouse positions in
// client pixels of the game picture.
#include <SDL.h>

#include <optional>

#include "platform/sdl/debug_overlay.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"

namespace velmora::platform {
namespace {

std::optional<MouseButton> ButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SdlPlatform::Refill(bool engineWaiting) {
  PostDueTimers();
  bool arrived = false;
  bool repaint = false;
  bool overlayInput = false;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (overlay_ && DebugPanelShown(debugPanel_) && overlay_->TakeEvent(event, *debugPanel_)) {
      overlayInput = true;
      continue;
    }
    arrived |= Translate(event, repaint);
  }
  RefreshOverlay(overlayInput || arrived);
  // Several exposes in one batch make one repaint, as a window system merges them.
  if (repaint) {
    Redraw();
    PostMessage(Message{.kind = MessageKind::Paint});
    arrived = true;
  }
  if (engineWaiting && !arrived) feeder_.Feed(Now(), *this);
}

bool SdlPlatform::Translate(const SDL_Event& event, bool& repaint) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TranslateKey(event.key);
    case SDL_TEXTINPUT:
      return TranslateText(event.text);
    case SDL_MOUSEMOTION: {
      const PixelPoint at = ToClient(event.motion.x, event.motion.y);
      PostMessage(Message{.kind = MessageKind::MouseMove, .x = at.x, .y = at.y});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::optional<MouseButton> button = ButtonOf(event.button.button);
      if (!button) return false;
      const PixelPoint at = ToClient(event.button.x, event.button.y);
      const MessageKind kind = event.type == SDL_MOUSEBUTTONDOWN ? MessageKind::ButtonDown : MessageKind::ButtonUp;
      PostMessage(Message{.kind = kind, .button = *button, .x = at.x, .y = at.y});
      return true;
    }
    case SDL_MOUSEWHEEL: {
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches == 0) return false;  // a sideways scroll
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      const PixelPoint at = ToClient(x, y);
      PostMessage(Message{.kind = MessageKind::Wheel, .x = at.x, .y = at.y, .wheelNotches = notches});
      return true;
    }
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(event.window, repaint);
    default:
      return false;
  }
}

bool SdlPlatform::TranslateKey(const SDL_KeyboardEvent& event) {
  const int key = VirtualKeyOfSdlKey(event.keysym.sym);
  if (key == 0) return false;
  const bool down = event.type == SDL_KEYDOWN;
  PostMessage(Message{.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp, .key = key});
  // Return, Escape, Tab, Backspace and Space type their character from the key
  // press itself. With Alt held, characters belong to the menu, not the window.
  const int character = CharacterOfSdlKey(event.keysym.sym);
  if (down && character != 0 && (event.keysym.mod & KMOD_ALT) == 0) {
    PostMessage(Message{.kind = MessageKind::Char, .key = character});
  }
  return true;
}

bool SdlPlatform::TranslateText(const SDL_TextInputEvent& event) {
  // Printable ASCII only: space came with its key press already, and
  // characters beyond ASCII have no single-byte code.
  bool posted = false;
  for (const char* c = event.text; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte <= ' ' || byte >= 0x7F) continue;
    PostMessage(Message{.kind = MessageKind::Char, .key = byte});
    posted = true;
  }
  return posted;
}

bool SdlPlatform::TranslateWindowEvent(const SDL_WindowEvent& event, bool& repaint) {
  if (!window_ || event.windowID != SDL_GetWindowID(window_.get())) return false;
  switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      repaint = true;
      return false;
    case SDL_WINDOWEVENT_CLOSE:
      PostMessage(Message{.kind = MessageKind::Close});
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::platform
