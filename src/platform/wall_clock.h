// The date and time of day the game sees: the local wall clock, or a moment
// chosen on the command line that runs on with the virtual clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::platform {

struct WallTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Seconds since 1970-01-01 00:00:00 of a time zone-free calendar, so a
// moment can be advanced by whole seconds and turned back into a date.
using CalendarSeconds = int64_t;

CalendarSeconds LocalCalendarNow();
WallTime WallTimeAt(CalendarSeconds seconds);
// "YYYY-MM-DDTHH:MM:SS" (each field in its range), or nothing.
std::optional<CalendarSeconds> ParseDateTime(std::string_view text);

}  // namespace velmora::platform
