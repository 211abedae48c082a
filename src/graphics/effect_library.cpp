/*
 * Runs a transition that an outside library draws, through a small set of C callbacks.
 * RunLibraryEffect clips the bounds, shortens the duration, splits the image string into file and
 * parameters, and looks up the library's entry point. The library then calls back into ShowFrame,
 * Now and Sleep, which find the engine again through the window's engine pointer.
 */
#include "graphics/effect_library.h"

#include "graphics/effect_frames.h"
#include "graphics/effect_library_abi.h"
#include "graphics/run_effect.h"
#include "input/waits.h"
#include "platform/shared_library.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

EngineState& EngineOf(VelmEffectWindow* window) { return *static_cast<EngineState*>(window->engine); }

void ShowFrame(VelmEffectWindow* window, const uint8_t* pixels) {
  EngineState& state = EngineOf(window);
  const Surface& display = state.graphics.display;
  state.platform->Present(platform::DisplayImage{pixels, display.width, display.height, display.stride});
  while (MessageStep(state)) {
  }
}

uint32_t Now(VelmEffectWindow* window) { return EngineOf(window).platform->Now(); }
void Sleep(VelmEffectWindow* window, uint32_t ms) { EngineOf(window).platform->Sleep(ms); }

VelmEffectPicture Describe(const Surface& surface) { return {surface.width, surface.height, surface.stride}; }

}  // namespace

void RunLibraryEffect(EngineState& state, int32_t duration, const ByteString& image,
                      std::optional<PixelBounds> bounds) {
  GraphicsState& graphics = state.graphics;
  const PixelBounds r =
      ClipToScreen(bounds.value_or(ScreenBounds(graphics)), graphics.screenWidth, graphics.screenHeight);
  // Both reductions can apply, in integer steps: 1000 ms becomes 500 at double speed, then 62
  // while skipping.
  if (state.effects.speed == kEffectSpeedDouble) duration /= 2;
  if (Skipping(state)) duration /= 8;
  const size_t slash = image.find('/');
  const ByteString file = image.substr(0, slash);
  const ByteString parameters = slash == ByteString::npos ? ByteString{} : image.substr(slash + 1);
  const platform::SharedLibrary* library = platform::OpenSharedLibrary(file);
  const auto effect =
      library == nullptr ? nullptr : reinterpret_cast<VelmEffectFunction>(library->FindSymbol("Effect"));
  // Catches a library that did not open as well as one without the symbol, and does so even when
  // the clipped bounds are empty.
  if (effect == nullptr) Fail("エラー", "エフェクトに指定したDLLが不正です");
  if (!r.Empty()) {
    VelmEffectWindow window{&state, ShowFrame, Now, Sleep};
    const VelmEffectPicture display = Describe(graphics.display);
    const VelmEffectPicture screen = Describe(graphics.screen);
    const int32_t rect[4] = {r.left, r.top, r.right, r.bottom};
    effect(&window, &display, &screen, graphics.display.pixels.data(), graphics.screen.pixels.data(), rect,
           parameters.c_str(), duration);
    // The library got writable pixels of the display, so the copy sets r to the new picture
    // whatever was drawn there.
    CopyRect(graphics.display, graphics.screen, r);
    PresentDisplay(state, r);
  }
  graphics.layers.dirty.Clear();
  SleepBlankTime(state);
}

}  // namespace velmora
