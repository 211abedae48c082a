// The debug panel drawn over the game picture: the trace log with the
// step-execution switch, and the variable viewer. Drawn with the immediate
// GUI library in the window's GL context.
#pragma once

#include <string>
#include <vector>

#include "platform/debug_panel.h"
#include "platform/sdl/letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace velmora::platform {

class DebugOverlay {
 public:
  DebugOverlay(SDL_Window* window, void* glContext);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Offers an event to the panel; true when the panel keeps it for itself
  // (the pointer or the keyboard is over one of its windows).
  bool TakeEvent(const SDL_Event& event, DebugPanel& panel);
  // Draws one frame of the panel over what the window shows.
  void Draw(DebugPanel& panel);

 private:
  void AddMissingGlyphs(const std::string& utf8);
  void RebuildFont();

  SDL_Window* window_;
  std::string fontPath_;
  std::u32string extraCharacters_;      // shown characters beyond the Japanese ranges
  std::vector<unsigned short> ranges_;  // the font atlas reads them until its next build
  bool fontStale_ = true;
  uint32_t logVersionSeen_ = 0;
};

// Whether the panel has anything open to draw.
inline bool DebugPanelShown(const DebugPanel* panel) { return panel != nullptr && (panel->open || panel->viewerOpen); }

}  // namespace velmora::platform
