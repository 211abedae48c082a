// What the button and choice waits share: their start, one message step that
// tells which message it handled, the pace of held keys, and drawing
// highlights over the scene and taking them off.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "graphics/dirty_rect.h"
#include "platform/message.h"
#include "text/string_renderer.h"

namespace velmora {

struct EngineState;

// A held key takes a step at most this often.
constexpr uint32_t kKeyStepMs = 125;
// A wait with no deadline of its own still looks at the queue this often.
constexpr uint32_t kLongestPauseMs = 1000;

// Drops the releases of the three mouse buttons already queued; true when a
// left or right one was among them.
bool DiscardButtonReleases(EngineState& state);

// Handles a message that already waits; input still to come is left for the
// wait's loop.
void HandleWaitingMessage(EngineState& state);

// Lets a held key step once per kKeyStepMs.
class KeyStepPace {
 public:
  bool Ready(uint32_t now) const;
  void Stepped(uint32_t now) {
    stepped_ = true;
    lastStepAt_ = now;
  }

 private:
  bool stepped_ = false;
  uint32_t lastStepAt_ = 0;
};

// The index `direction` (1 or -1) away from `from` among `count`, wrapping
// around; from none (-1), the first or the last.
int WrappedStep(int from, int direction, int count);

// One message step. The message it handled, unless none or only a timer
// came (the window does not record timers as its last message); `processed`
// says whether any message was taken.
std::optional<platform::Message> StepAndSee(EngineState& state, bool& processed);

// Copies the composed scene over the window's picture within the bounds
// (already on the screen), wiping what the waits drew there.
void CopySceneToDisplay(EngineState& state, const PixelBounds& bounds);

// Draws the string in the colour on the window's picture, the scene put back
// under each cell first, and shows what it touched; returns the widest line
// in cells. Column and line as the string renderer takes them.
int DrawStringOverScene(EngineState& state, std::string_view text, int column, int line, int32_t colour,
                        const StringLayout& layout);

}  // namespace velmora
