/*
 * Converts between date fields and a second count that carries no time zone. FromFields and
 * WallTimeAt are inverses because both treat the fields as UTC, and ParseDateTime relies on this
 * to check its own result.
 */
#include "platform/wall_clock.h"

#include <charconv>
#include <ctime>

namespace velmora::platform {
namespace {

CalendarSeconds FromFields(const std::tm& fields) {
  // timegm normalises the fields it is given, so it works on a copy.
  std::tm copy = fields;
  return static_cast<CalendarSeconds>(timegm(&copy));
}

// The field of `width` digits at `offset`, within [low, high].
std::optional<int> Field(std::string_view text, size_t offset, size_t width, int low, int high) {
  int value = 0;
  const char* begin = text.data() + offset;
  const auto [end, ec] = std::from_chars(begin, begin + width, value);
  // Parsing must use up the full width: "1x" stops after one digit and is refused.
  if (ec != std::errc{} || end != begin + width || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

CalendarSeconds LocalCalendarNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local fields are counted as if they were UTC: 09:00 local on 1970-01-01 gives 32400 in any
  // zone.
  return FromFields(local);
}

WallTime WallTimeAt(CalendarSeconds seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm fields{};
  gmtime_r(&moment, &fields);
  return WallTime{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

std::optional<CalendarSeconds> ParseDateTime(std::string_view text) {
  // The length test comes first, which keeps the indexing here and the fixed offsets below inside
  // the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Field(text, 0, 4, 1, 9999), month = Field(text, 5, 2, 1, 12), day = Field(text, 8, 2, 1, 31);
  const auto hour = Field(text, 11, 2, 0, 23), minute = Field(text, 14, 2, 0, 59), second = Field(text, 17, 2, 0, 59);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  std::tm fields{};
  fields.tm_year = *year - 1900;
  fields.tm_mon = *month - 1;
  fields.tm_mday = *day;
  fields.tm_hour = *hour;
  fields.tm_min = *minute;
  fields.tm_sec = *second;
  // 30 February 2023 comes out as 2 March, so the day reads back as 2 instead of 30.
  const CalendarSeconds seconds = FromFields(fields);
  // A day past the month's end (2023-02-30) would roll over; refuse it.
  if (WallTimeAt(seconds).day != *day) return std::nullopt;
  return seconds;
}

}  // namespace velmora::platform
