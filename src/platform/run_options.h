#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/headless/scripted_input.h"
#include "platform/wall_clock.h"

namespace velmora::platform {

// What the command line asks of either backend.
struct RunOptions {
  std::vector<ScriptedEvent> events;         // --input
  bool autoClick = false;                    // --auto
  std::optional<uint32_t> maxTimeMs;         // --max-time
  std::optional<CalendarSeconds> startDate;  // --date: the headless wall clock's start
};

}  // namespace velmora::platform
