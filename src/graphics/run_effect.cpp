/*
 * Brings the new picture, already composed in the screen surface, onto the display surface and the
 * window, in one step or through timed frames. RunEffect settles type and duration from the speed
 * setting and skipping, lets a Transition draw its frames, then, except after the outgoing mosaic,
 * copies the screen to the display to finish whatever the frames left. The display starts out as
 * the old picture, and the work surface is scratch space for a copy of it or for the tiled mask.
 * Frames run from StartFrame through drawing and Show to a wait, and Show reports a click that
 * ends the run.
 */
#include "graphics/run_effect.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/compose.h"
#include "graphics/effect_frames.h"
#include "graphics/effect_library.h"
#include "graphics/image_slot.h"
#include "graphics/picture_loader.h"
#include "input/key_state.h"
#include "input/waits.h"
#include "platform/key_codes.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

constexpr int32_t kEffectScrollRight = 11;
constexpr int32_t kEffectScrollUp = 14;
constexpr int32_t kEffectMaskWipe = 15;
constexpr int32_t kEffectMosaicOut = 16;
constexpr int32_t kEffectMosaicIn = 17;
constexpr int32_t kEffectMaskFade = 18;
constexpr int32_t kEffectHold = 90;
constexpr int32_t kEffectLibrary = 99;
// Both the number of shutter frames and the distance between the lines one frame copies; being
// equal, they make the frames cover every line once.
constexpr int32_t kStepsPerShutter = 16;
constexpr int32_t kCurtainWidth = 24;
constexpr int32_t kHoldSteps = 10;

// Looks only at the last message, so it must be asked right after the MessageStep that handled it,
// before another one replaces it.
bool LeftReleaseHandled(const EngineState& state) {
  const platform::Message& message = state.window.lastMessage;
  return message.kind == platform::MessageKind::ButtonUp && message.button == platform::MouseButton::Left;
}

// The frames of one transition: each is drawn, shown, followed by the
// message pump, and waited out to its time.
class Transition {
 public:
  // `image` is the mask picture of the wipes.
  Transition(EngineState& state, int32_t duration, const PixelBounds& bounds, const ByteString& image)
      : state_(state), graphics_(state.graphics), duration_(duration), r_(bounds), image_(image) {}

  // True when a click cut the transition short, false when it ran out or its mask could not be
  // loaded. RunEffect ignores the result, since its closing copy is the same in these cases.
  bool Run(int32_t type) {
    switch (type) {
      case 2:
      case 3:
        return Shutter(type == 2, true);
      case 4:
      case 5:
        return Shutter(type == 4, false);
      case 6:
      case 7:
        return Curtain(type == 6, true);
      case 8:
      case 9:
        return Curtain(type == 8, false);
      case 10:
        return Crossfade();
      case 11:
      case 12:
        return Scroll(type == 11, true);
      case 13:
      case 14:
        return Scroll(type == 13, false);
      case kEffectMaskWipe:
        return MaskWipe();
      case kEffectMosaicOut:
      case kEffectMosaicIn:
        return Mosaic(type == kEffectMosaicIn);
      case kEffectMaskFade:
        return MaskFade();
      default:
        return false;
    }
  }

  bool Clicked() const { return clicked_; }

 private:
  // The unsigned difference stays right when the clock value wraps around between the two
  // readings.
  uint32_t Elapsed() const { return state_.platform->Now() - frameStart_; }
  void StartFrame() { frameStart_ = state_.platform->Now(); }
  // The time counts from StartFrame, not from this call: with 40 ms asked and 15 ms spent on
  // drawing, it sleeps 25 ms. The signed difference lets a late frame come out negative and skip
  // the sleep instead of becoming a huge unsigned one.
  void WaitUntil(int64_t ms) {
    const int64_t left = ms - static_cast<int64_t>(Elapsed());
    if (left > 0) state_.platform->Sleep(static_cast<uint32_t>(left));
  }
  // Shows what the frame changed and lets the window handle its messages.
  // True when a click ends the transition.
  bool Show(const Surface& picture, const PixelBounds& changed) {
    state_.platform->Present(picture.View(changed.left, changed.top, changed.Width(), changed.Height()));
    // Empties the queue before deciding, and clicked_ stays set from then on, so SettleClicks
    // learns of a click even when clickSkip is off and the frames run to their end.
    while (MessageStep(state_)) {
      if (LeftReleaseHandled(state_)) clicked_ = true;
    }
    return clicked_ && state_.effects.clickSkip;
  }

  // Frame i copies the lines i, i + 16, i + 32 and so on from the edge of the bounds, so each
  // strip of 16 fills line by line; running backward, i goes from 15 down to 0.
  bool Shutter(bool forward, bool columns) {
    for (int32_t step = 0; step < kStepsPerShutter; ++step) {
      StartFrame();
      const int32_t i = forward ? step : kStepsPerShutter - 1 - step;
      if (columns) {
        for (int32_t x = r_.left + i; x <= r_.right; x += kStepsPerShutter)
          CopyColumn(graphics_.display, graphics_.screen, r_, x);
      } else {
        for (int32_t y = r_.top + i; y <= r_.bottom; y += kStepsPerShutter)
          CopyRow(graphics_.display, graphics_.screen, r_, y);
      }
      if (Show(graphics_.display, r_)) return true;
      WaitUntil(duration_ / kStepsPerShutter);
    }
    return false;
  }

  bool Curtain(bool forward, bool columns) {
    const int32_t side = columns ? graphics_.screenWidth : graphics_.screenHeight;
    const int32_t last = columns ? side * 1170 / 640 - 1 : side * 1010 / 480 - 1;
    // At a width of 640 this is duration / 48, at a height of 480 duration / 42; the 64-bit
    // product keeps a long duration from overflowing.
    const int64_t frameTime = columns ? int64_t{duration_} * side / 30720 : int64_t{duration_} * side / 20160;
    const int32_t steps = last / kCurtainWidth + 1;
    for (int32_t step = 0; step < steps; ++step) {
      StartFrame();
      const int32_t k = forward ? step * kCurtainWidth : last - step * kCurtainWidth;
      for (int32_t j = 0; j < kCurtainWidth; ++j) {
        // Stepping back by 23 rather than 24 shifts each line by one within its block. Positions
        // also fall outside the picture, as -23 does in the first forward frame.
        const int32_t at = k - j * (kCurtainWidth - 1);
        if (columns) {
          CopyColumn(graphics_.display, graphics_.screen, r_, at);
        } else {
          CopyRow(graphics_.display, graphics_.screen, r_, at);
        }
      }
      if (Show(graphics_.display, r_)) return true;
      WaitUntil(frameTime);
    }
    return false;
  }

  // Works on the whole screen whatever the bounds are, which is why RunEffect shows all of it
  // afterwards. A width of 640 gives 80 frames of 8 columns, each duration / 80 long; a rest
  // smaller than a band is left to the closing copy.
  bool Scroll(bool towardsEnd, bool columns) {
    const PixelBounds all = ScreenBounds(graphics_);
    const int32_t band = columns ? 8 : 6;
    const int32_t side = columns ? graphics_.screenWidth : graphics_.screenHeight;
    const int64_t frameTime = columns ? int64_t{duration_} * side / 51200 : int64_t{duration_} * side / 38400;
    for (int32_t step = 1; side - step * band >= 0; ++step) {
      StartFrame();
      // Scrolling right (down), the new picture enters from its far end.
      const int32_t from = towardsEnd ? side - step * band : (step - 1) * band;
      const int32_t shift = towardsEnd ? band : -band;
      if (columns) {
        ScrollColumns(graphics_.display, graphics_.screen, shift, from);
      } else {
        ScrollRows(graphics_.display, graphics_.screen, shift, from);
      }
      if (Show(graphics_.display, all)) return true;
      WaitUntil(frameTime);
    }
    return false;
  }

  bool Crossfade() {
    // The blended frames are built and shown in the work surface, so the display keeps the old
    // picture as a source until RunEffect's closing copy. The work surface must be at least as
    // large as the display.
    std::memcpy(graphics_.work.pixels.data(), graphics_.display.pixels.data(), graphics_.display.pixels.size());
    int32_t level = 1;
    unsigned parity = 0;
    while (true) {
      StartFrame();
      CrossfadeFrame(graphics_.work, graphics_.screen, graphics_.display, r_, static_cast<uint8_t>(level), parity);
      parity ^= 1u;
      if (Show(graphics_.work, r_)) return true;
      // Tested after drawing, and the level is capped at 255, so the last blend is shown however
      // large the steps were.
      if (level == 255) return false;
      level = std::min(255, level + FadeStep(256));
    }
  }

  // How far a fade of `levels` levels moves in this frame: by the time the
  // frame took, at least one level (then waiting out one level's time).
  int32_t FadeStep(int32_t levels) {
    // Without a duration the fade jumps to its end, which also avoids dividing by zero. Otherwise,
    // with 1000 ms and 256 levels, a 20 ms frame moves 5 levels, while a 2 ms frame waits until 3
    // ms and moves one.
    if (duration_ <= 0) return levels;
    int64_t step = int64_t{Elapsed()} * levels / duration_;
    if (step == 0) {
      WaitUntil(duration_ / levels);
      step = 1;
    }
    return static_cast<int32_t>(std::min<int64_t>(step, levels));
  }

  // Overwrites the work surface with the mask, so a caller that still needs the old picture must
  // keep it elsewhere. On false no frame is drawn and the new picture simply appears.
  bool LoadMask(ImageSlot& mask) {
    LoadPictureWithRetry(state_, mask, image_);
    mask.transparencyMode = TransparencyMode::Copy;
    if (!mask.HasPicture()) return false;
    TileMask(graphics_.work, mask.surface, CellWidth(mask));
    return true;
  }

  bool MaskWipe() {
    ImageSlot mask;
    if (!LoadMask(mask)) return false;
    // At least 1, because durations under 256 ms would otherwise make the division below divide by
    // zero.
    const int32_t levelTime = std::max(1, duration_ / 256);
    int32_t threshold = 1;
    // Threshold 255 is not drawn here; the closing copy in RunEffect stands for it.
    while (threshold < 255) {
      StartFrame();
      MaskWipeFrame(graphics_.display, graphics_.screen, graphics_.work, r_, threshold);
      if (Show(graphics_.display, r_)) return true;
      int32_t step = static_cast<int32_t>(Elapsed()) / levelTime;
      if (step == 0) {
        WaitUntil(duration_ / 256);
        step = 1;
      }
      threshold = std::min(255, threshold + step);
    }
    return false;
  }

  bool MaskFade() {
    ImageSlot mask;
    if (!LoadMask(mask)) return false;
    // The display is overwritten by each frame and the work surface holds the mask, so the
    // untouched old picture needs its own copy.
    const Surface old = graphics_.display;
    // One byte for each screen pixel, zero at first and kept from frame to frame.
    std::vector<uint8_t> done(static_cast<size_t>(graphics_.screenWidth) * static_cast<size_t>(graphics_.screenHeight));
    int32_t level = 1;
    while (level <= 511) {
      StartFrame();
      MaskFadeFrame(graphics_.display, graphics_.screen, old, graphics_.work, done, r_, level);
      if (Show(graphics_.display, r_)) return true;
      level += FadeStep(512);
    }
    return false;
  }

  // Outgoing, the old picture coarsens from blocks of 5 upward; incoming, the new one refines down
  // to 5. The old picture is read from a copy, since taking it from the display would build each
  // frame on the blocks of the one before.
  bool Mosaic(bool showNew) {
    std::memcpy(graphics_.work.pixels.data(), graphics_.display.pixels.data(), graphics_.display.pixels.size());
    const bool wide = graphics_.screenWidth >= 640;
    const int64_t frameTime = wide ? duration_ / 10 : duration_ / 5;
    std::vector<int32_t> blocks = {5, 10, 20, 40, 80};
    if (wide) blocks.push_back(160);
    if (showNew) std::reverse(blocks.begin(), blocks.end());
    for (int32_t block : blocks) {
      StartFrame();
      MosaicFrame(graphics_.display, showNew ? graphics_.screen : graphics_.work, block);
      if (Show(graphics_.display, ScreenBounds(graphics_))) return true;
      WaitUntil(frameTime);
    }
    return false;
  }

  EngineState& state_;
  GraphicsState& graphics_;
  int32_t duration_;
  PixelBounds r_;
  // Held by reference, so the string must outlive the transition.
  const ByteString& image_;
  uint32_t frameStart_ = 0;
  bool clicked_ = false;
};

bool KnownTransition(int32_t type) { return (type >= 2 && type <= kEffectMaskFade) || type == kEffectHold; }

// Sleeps in ten parts so that the window handles its messages in between: 1000 ms become ten
// sleeps of 100 ms. A negative duration is raised to 0 before the unsigned cast could turn it into
// a very long sleep.
void Hold(EngineState& state, int32_t duration) {
  for (int32_t step = 0; step < kHoldSteps; ++step) {
    state.platform->Sleep(static_cast<uint32_t>(std::max(0, duration / kHoldSteps)));
    while (MessageStep(state)) {
    }
  }
}

// The clicks a transition took stay as a request only for an armed click trap.
void SettleClicks(EngineState& state, bool clicked) {
  if (clicked && state.input.clickTrap.label.empty()) state.window.advanceRequest = false;
}

}  // namespace

bool Skipping(EngineState& state) { return state.text.skipMode || KeyHeld(state, platform::kKeyControl); }

void SleepBlankTime(EngineState& state) {
  if (state.effects.blankTime > 0) state.platform->Sleep(static_cast<uint32_t>(state.effects.blankTime));
}

void PresentDisplay(EngineState& state, const PixelBounds& bounds) {
  if (bounds.Empty()) return;
  state.platform->Present(state.graphics.display.View(bounds.left, bounds.top, bounds.Width(), bounds.Height()));
}

void RunEffect(EngineState& state, int32_t type, int32_t duration, const ByteString& image,
               std::optional<PixelBounds> bounds) {
  GraphicsState& graphics = state.graphics;
  EffectTable& effects = state.effects;
  if (type == kEffectLibrary) {
    // The library gets the duration as given, before the halving and the skip division below.
    // At-once speed or a cut while skipping turns the effect into a plain display instead.
    if (effects.speed != kEffectSpeedAtOnce && !(effects.cutWhileSkipping && Skipping(state))) {
      RunLibraryEffect(state, duration, image, bounds);
      return;
    }
    type = kEffectAtOnce;
  }
  if (type == kUndefinedEffect) Fail("エラー", "未定義のエフェクトを使いました");
  if (type == kEffectNothing) return;
  const PixelBounds r =
      ClipToScreen(bounds.value_or(ScreenBounds(graphics)), graphics.screenWidth, graphics.screenHeight);
  // Comes after the return for effect 0, so that a display that shows nothing keeps its pending
  // changes for the next one.
  graphics.layers.dirty.Clear();
  if (effects.speed == kEffectSpeedDouble) duration /= 2;
  if (effects.speed == kEffectSpeedAtOnce) type = kEffectAtOnce;
  // At-once speed has already replaced the type here and needs no mask, whereas cutting while
  // skipping is decided later, so a missing mask is still fatal then.
  if ((type == kEffectMaskWipe || type == kEffectMaskFade) && image.empty()) {
    Fail("エラー", "エフェクトの三番目の画像指定がありません。");
  }
  // The reductions add up: 1600 ms at double speed become 800, and 100 while skipping.
  if (Skipping(state)) {
    if (effects.cutWhileSkipping) {
      type = kEffectAtOnce;
    } else {
      duration /= 8;
    }
  }
  if (r.Empty()) return;
  // The new picture is shown before the error, so the message does not appear over an outdated
  // screen.
  if (type != kEffectAtOnce && !KnownTransition(type)) {
    CopyRect(graphics.display, graphics.screen, r);
    PresentDisplay(state, r);
    Fail("エラー", "不正なエフェクト番号です。EFFECT命令をチェックしてください。");
  }
  // The hold leaves the old picture in place, so the screen is marked dirty again to make up for
  // the rectangle cleared above.
  if (type == kEffectHold) {
    Hold(state, duration);
    SleepBlankTime(state);
    DirtyScreen(state);
    return;
  }
  // The window shows the display surface; transitions draw over it as they go.
  state.window.noPaint = type != kEffectAtOnce;
  Transition transition(state, duration, r, image);
  if (type != kEffectAtOnce) transition.Run(type);
  state.window.noPaint = false;
  // The coarse blocks stay on the display surface as the starting point of the next effect; the
  // new picture is not copied.
  if (type == kEffectMosaicOut) {
    SleepBlankTime(state);
    DirtyScreen(state);
    SettleClicks(state, transition.Clicked());
    return;
  }
  // The scrolls moved the whole window, so all of it is shown new.
  const PixelBounds shown = type >= kEffectScrollRight && type <= kEffectScrollUp ? ScreenBounds(graphics) : r;
  // Completes the picture after a click, a missing mask or uncovered edges, and is the entire work
  // of the at-once effect.
  CopyRect(graphics.display, graphics.screen, shown);
  PresentDisplay(state, shown);
  if (type != kEffectAtOnce) SleepBlankTime(state);
  SettleClicks(state, transition.Clicked());
}

void ShowDirtyNow(EngineState& state) {
  SpriteTable& layers = state.graphics.layers;
  if (layers.dirty.Empty()) return;
  // Taken before RunEffect clears the dirty rectangle, so composing and showing cover the same
  // area.
  const PixelBounds bounds = layers.dirty.Bounds();
  ComposeRect(state, bounds);
  RunEffect(state, kEffectAtOnce, 0, ByteString{}, bounds);
}

}  // namespace velmora
