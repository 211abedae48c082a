// Fuzz target: arbitrary bytes as the rest of a `:s` picture tag. The tag is
// either refused with the engine's error report or gives a text sprite whose
// picture holds one colour image and one mask per colour.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "text/text_page.h"
#include "text/text_sprite.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static velmora::EngineState* state = [] {
    auto* engine = new velmora::EngineState;
    velmora::ResetTextWindow(*engine);
    return engine;
  }();
  velmora::ImageSlot slot;
  try {
    velmora::LoadTextSpriteTag(*state, slot, std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const velmora::FatalError&) {
    return 0;
  }
  Check(slot.textSprite && slot.cellCount >= 1 && slot.cellCount <= 11);
  if (slot.HasPicture()) Check(slot.surface.width % (2 * slot.cellCount) == 0);
  return 0;
}
