// Modal message boxes through SDL.
#pragma once

#include <string_view>

#include "platform/platform.h"

struct SDL_Window;

namespace velmora::platform {

// Shows the box over `owner` (may be null) and waits for the answer. Enter
// picks OK or Yes; Escape and the close box pick OK or No. When no box can be
// shown, the text goes to standard error and the answer is OK or No.
MessageBoxResult ShowSdlMessageBox(SDL_Window* owner, std::string_view captionUtf8, std::string_view textUtf8,
                                   MessageBoxButtons buttons, MessageBoxIcon icon);

}  // namespace velmora::platform
