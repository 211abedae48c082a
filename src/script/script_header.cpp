/*
 * Matches the very first bytes of the loaded script against the known headers and stores the
 * results in the graphics and variable state, resizing the main window for a mode. The script
 * buffer and its length must be set before.
 */
#include "script/script_header.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

struct ModeHeader {
  std::string_view text;
  int width;
  int height;
};

constexpr ModeHeader kModeHeaders[] = {
    {";mode800", 800, 600},
    {";mode400", 400, 300},
    {";mode320", 320, 240},
};

constexpr int kMaxGlobalBorder = 4094;

}  // namespace

void ApplyScriptHeader(EngineState& state) {
  const std::string_view start(state.script.buffer.data(), static_cast<size_t>(state.script.length));
  GraphicsState& graphics = state.graphics;
  for (const ModeHeader& mode : kModeHeaders) {
    if (!start.starts_with(mode.text)) continue;
    graphics.screenWidth = mode.width;
    graphics.screenHeight = mode.height;
    state.platform->ResizeMainWindow({mode.width, mode.height});
  }

  const char* bytes = state.script.buffer.c_str();
  if (start.starts_with(";value")) {
    // The number follows the six bytes of ";value"; without digits it is 0.
    state.vars.globalBorder = AtoiValue(bytes + 6);
  } else if (graphics.screenWidth != 640 && start.size() >= 14 && start.substr(8, 6) == ",value") {
    // Eight bytes of mode and six of ",value" put the number at byte 14: ";mode800,value200" gives
    // 200.
    state.vars.globalBorder = AtoiValue(bytes + 14);
  }
  if (state.vars.globalBorder > kMaxGlobalBorder) {
    throw FatalError{Sjis("エラー"), Sjis("グローバル変数設定に与える数字が大きすぎます。"), -1, false};
  }
}

}  // namespace velmora
