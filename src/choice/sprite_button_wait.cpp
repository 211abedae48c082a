/*
 * Waits over the sprite button set until some input or the timeout yields a word for the script.
 * Each pass handles messages, hit-tests the pointer, runs the looks' command strings if the
 * hovered button changed, and then asks for a result: first clicks, wheel, timeout, modes and
 * named keys, after that the paced Space, Return and arrows. The hovered index links the parts,
 * since hovering sets it and clicks and arrow steps start from it. The timeout clock is kept in
 * the set itself, so it outlasts a single wait.
 */
#include "choice/sprite_button_wait.h"

#include <optional>
#include <string>

#include "audio/sound_channels.h"
#include "choice/hover_commands.h"
#include "choice/wait_step.h"
#include "graphics/draw_slot.h"
#include "graphics/run_effect.h"
#include "input/idle_step.h"
#include "input/key_state.h"
#include "input/waits.h"
#include "persist/global_files.h"
#include "platform/key_codes.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr int kLetters = 26;
constexpr int kDigits = 10;
constexpr int kFunctionKeys = 12;

struct NamedKey {
  int key;
  const char* name;
};

// Tested after the letters and digits, in this order.
constexpr NamedKey kOtherKeys[] = {
    {platform::kKeyPageUp, "PAGEUP"},
    {platform::kKeyPageDown, "PAGEDOWN"},
    {platform::kKeyShift, "SHIFT"},
    {platform::kKeyEscape, "ESC"},
};

class SpriteButtonWait {
 public:
  explicit SpriteButtonWait(EngineState& state) : state_(state), set_(state.choices.buttonSet) {}

  ByteString Run() {
    platform::Platform& platform = *state_.platform;
    DiscardButtonReleases(state_);
    // A running clock is left alone. After `btime 3000`, a wait starting at 1000 puts the limit at
    // 4000, and a second wait entered at 2000 after a click keeps that limit.
    if (!set_.timeoutRunning) {
      set_.timeoutRunning = true;
      set_.timeoutStart = platform.Now();
    }
    HandleWaitingMessage(state_);
    // Comes after the waiting message is handled, because that message may itself raise a request.
    ClearRequests();
    const uint32_t startedAt = platform.Now();
    LongWaitSave longWait(startedAt);
    for (;;) {
      MessageStepWithPause(state_);
      if (state_.startup.menuResetRequested || state_.startup.quitRequested) return {};
      longWait.Check(state_, platform.Now());
      // Hovering is updated first, so a click found in the same pass goes to the button now under
      // the pointer.
      Hover(HitTest(state_.window.mouseX, state_.window.mouseY));
      if (std::optional<ByteString> result = Result()) return *result;
      if (std::optional<ByteString> result = KeyStep()) return *result;
      IdleStep(state_);
    }
  }

 private:
  void ClearRequests() {
    WindowState& window = state_.window;
    window.advanceRequest = false;
    window.rightClickRequest = false;
    window.middleClickRequest = false;
    window.wheelDelta = 0;
  }

  // The last button whose sprite cell lies under the pointer, or -1.
  int HitTest(int px, int py) const {
    // The search goes on after a hit, so of overlapping buttons the one added last wins. A
    // transparent pixel skips just its own button and leaves an earlier hit standing.
    int hit = -1;
    for (size_t i = 0; i < set_.buttons.size(); ++i) {
      const Sprite& sprite = SpriteOf(set_.buttons[i]);
      if (sprite.name.empty() || !sprite.slot.HasPicture()) continue;
      const int x = px - sprite.x;
      const int y = py - sprite.y;
      if (x < 0 || y < 0 || x >= CellWidth(sprite.slot) || y >= sprite.slot.surface.height) continue;
      if (set_.transparentHit && IsTransparentAt(sprite.slot, x, y)) continue;
      hit = static_cast<int>(i);
    }
    return hit;
  }

  const Sprite& SpriteOf(const SetButton& button) const {
    // Indexed without a check here: `bsp` passed the number through CheckedSprite before storing
    // it.
    return state_.graphics.layers.sprites[static_cast<size_t>(button.sprite)];
  }

  void Hover(int hit) {
    if (hit == hovered_) return;
    hovered_ = hit;
    // The normal looks of the other buttons run first, so where strings touch the same sprite the
    // hovered look or the default command has the last word. As hovered_ starts at -1, nothing
    // runs until the pointer first enters a button.
    for (size_t i = 0; i < set_.buttons.size(); ++i) {
      if (static_cast<int>(i) != hit) RunHoverCommands(state_, set_.buttons[i].looks[kLookNormal]);
    }
    if (hit >= 0) {
      RunHoverCommands(state_, set_.buttons[static_cast<size_t>(hit)].looks[kLookHovered]);
    } else {
      RunHoverCommands(state_, set_.defaultCommand);
    }
    ShowDirtyNow(state_);
  }

  ByteString Click() {
    if (hovered_ < 0) return "LCLICK";
    const SetButton& button = set_.buttons[static_cast<size_t>(hovered_)];
    // The pressed look is put on the screen before the word is returned, so it is visible when the
    // script goes on.
    RunHoverCommands(state_, button.looks[kLookPressed]);
    ShowDirtyNow(state_);
    return "S" + std::to_string(button.sprite);
  }

  std::optional<ByteString> Result() {
    WindowState& window = state_.window;
    // With pressMode a held left button is enough; otherwise the click counts when the window
    // reports an advance request.
    if ((set_.pressMode && KeyHeld(state_, platform::kKeyLeftButton)) || window.advanceRequest) {
      window.advanceRequest = false;
      return Click();
    }
    // Right, middle and wheel requests are not reset here; ClearRequests drops them when the next
    // wait starts.
    if (window.rightClickRequest) return "RCLICK";
    if (window.middleClickRequest) return "MCLICK";
    if (window.wheelDelta != 0) return window.wheelDelta > 0 ? "WHEELUP" : "WHEELDOWN";
    if (TimedOut()) {
      // Lets the next wait start a fresh clock instead of timing out again on the old limit.
      set_.timeoutRunning = false;
      return "TIMEOUT";
    }
    if (state_.text.skipMode) {
      // Reporting the mode also switches it off, or the next wait would give the same word at
      // once. Auto mode below works alike.
      state_.text.skipMode = false;
      return "SKIP";
    }
    if (state_.text.autoMode) {
      state_.text.autoMode = false;
      return "AUTO";
    }
    return HeldKeyName();
  }

  bool TimedOut() {
    if (set_.timeoutMs < 0) return false;
    if (!Reached(state_.platform->Now(), set_.timeoutStart + static_cast<uint32_t>(set_.timeoutMs))) return false;
    // With the voice flag, a limit that has passed is held back until the voice channel falls
    // silent.
    return !set_.timeoutWaitsForVoice || !IsChannelPlaying(state_, kVoiceChannel);
  }

  std::optional<ByteString> HeldKeyName() {
    // The first held key in this order wins, so A and C together give `A`. The sums rely on
    // consecutive key codes.
    for (int k = 0; k < kLetters; ++k) {
      if (KeyHeld(state_, platform::kKeyA + k)) return ByteString(1, static_cast<char>('A' + k));
    }
    for (int k = 0; k < kDigits; ++k) {
      if (KeyHeld(state_, platform::kKeyDigit0 + k)) return ByteString(1, static_cast<char>('0' + k));
    }
    if (KeyHeld(state_, platform::kKeyControl)) return "CTRL";
    for (int k = 0; k < kFunctionKeys; ++k) {
      if (KeyHeld(state_, platform::kKeyF1 + k)) return "F" + std::to_string(k + 1);
    }
    for (const NamedKey& named : kOtherKeys) {
      if (KeyHeld(state_, named.key)) return ByteString(named.name);
    }
    return std::nullopt;
  }

  // Space, Return and the arrows, at most one step per 125 ms.
  std::optional<ByteString> KeyStep() {
    if (!keyPace_.Ready(state_.platform->Now())) return std::nullopt;
    std::optional<ByteString> result;
    if (KeyHeld(state_, platform::kKeySpace)) {
      // Without cursorKeys these keys stand for a left click, giving `S12` over the button of
      // sprite 12 and `LCLICK` over none.
      result = set_.cursorKeys ? ByteString("SPACE") : Click();
    } else if (KeyHeld(state_, platform::kKeyReturn)) {
      result = set_.cursorKeys ? ByteString("RETURN") : Click();
    } else if (const std::optional<int> direction = ArrowHeld()) {
      if (set_.cursorKeys) {
        result = ArrowName();
      } else {
        StepPointer(*direction);
      }
    } else {
      return std::nullopt;
    }
    // Reached only when one of these keys was held, so idle passes do not delay the first step.
    keyPace_.Stepped(state_.platform->Now());
    return result;
  }

  std::optional<int> ArrowHeld() {
    if (KeyHeld(state_, platform::kKeyUp) || KeyHeld(state_, platform::kKeyLeft)) return -1;
    if (KeyHeld(state_, platform::kKeyDown) || KeyHeld(state_, platform::kKeyRight)) return 1;
    return std::nullopt;
  }

  ByteString ArrowName() {
    if (KeyHeld(state_, platform::kKeyUp)) return "UP";
    if (KeyHeld(state_, platform::kKeyDown)) return "DOWN";
    if (KeyHeld(state_, platform::kKeyLeft)) return "LEFT";
    // Right is what remains, because KeyStep calls this only after ArrowHeld found an arrow.
    return "RIGHT";
  }

  // The pointer goes to the centre of the previous or next button's sprite.
  void StepPointer(int direction) {
    const int count = static_cast<int>(set_.buttons.size());
    if (count == 0) return;
    // hovered_ is left unchanged; the looks follow when a later pass hit-tests the pointer's new
    // position.
    const int target = WrappedStep(hovered_, direction, count);
    const Sprite& sprite = SpriteOf(set_.buttons[static_cast<size_t>(target)]);
    state_.platform->WarpPointer(sprite.x + CellWidth(sprite.slot) / 2, sprite.y + sprite.slot.surface.height / 2);
  }

  EngineState& state_;
  SpriteButtonSet& set_;
  int hovered_ = -1;
  KeyStepPace keyPace_;
};

}  // namespace

ByteString RunSpriteButtonWait(EngineState& state) { return SpriteButtonWait(state).Run(); }

}  // namespace velmora
