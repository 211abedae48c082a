#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/headless/scripted_input.h"

namespace velmora::platform {

// What the command line asks of either backend.
struct RunOptions {
  std::vector<ScriptedEvent> events;  // --input
  bool autoClick = false;             // --auto
  std::optional<uint32_t> maxTimeMs;  // --max-time
};

}  // namespace velmora::platform
