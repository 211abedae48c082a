// The file log and the label log on disk: the entry count as decimal text and
// a line feed, then each entry between double quotes with every byte XORed
// with one fixed value, nothing between entries and no line feed at the end.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

class LogSet;

// Shift-JIS text never holds 0xFF, the one byte this turns into a quote, so
// no entry is cut short when it is read back.
constexpr char kLogEntryKey = static_cast<char>(0xDD);

std::string ComposeLog(const LogSet& log);
// Replaces the entries with the file's. A count beyond the log's capacity
// is cut to it; an entry that does not start with a quote is empty; the
// file's end ends the entries read so far.
void ParseLog(std::string_view bytes, LogSet& log);

// Reads the log's file into it; without the file the log stays as it is.
void LoadLog(LogSet& log);
void SaveLog(const LogSet& log);

}  // namespace velmora
