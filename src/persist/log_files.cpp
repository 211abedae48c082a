/*
 * Keeps a log as a decimal count on its own line, followed by entries in quotes whose bytes are
 * XORed with kLogEntryKey. ComposeLog builds that form and ParseLog reads it through LogStream,
 * while LoadLog and SaveLog tie both to the file the LogSet names.
 */
#include "persist/log_files.h"

#include "persist/global_files.h"
#include "platform/files.h"
#include "script/log_set.h"
#include "script/readers.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr size_t kMaxLogEntryBytes = 511;

// The stream of a log file, with the one pushed-back quote the entry reader needs.
class LogStream {
 public:
  explicit LogStream(std::string_view bytes) : bytes_(bytes) {}

  int ReadCount() {
    const size_t start = std::min(bytes_.find_first_not_of(" \t\r\n"), bytes_.size());
    size_t end = start;
    if (end < bytes_.size() && (bytes_[end] == '-' || bytes_[end] == '+')) ++end;
    while (end < bytes_.size() && IsDigit(bytes_[end]) && end - start < kMaxDigits) ++end;
    const int32_t count = AtoiValue(ByteString(bytes_.substr(start, end - start)).c_str());
    // Skips the line end as well, so that the next read starts at the first quote.
    pos_ = std::min(bytes_.find_first_not_of(" \t\r\n", end), bytes_.size());
    return count;
  }

  // One quoted entry; see ParseLog.
  ByteString ReadEntry() {
    ByteString entry;
    if (!TakeQuote()) {
      // The byte that was not a quote is used up, and the next call acts as if its opening quote
      // had been read: from xab" the first call gives an empty entry and the second gives ab.
      pushedQuote_ = true;
      return entry;
    }
    while (pos_ < bytes_.size()) {
      const char c = bytes_[pos_++];
      if (c == '"') break;
      // Bytes past the limit are dropped but still read, so the next entry starts after the
      // closing quote.
      if (entry.size() < kMaxLogEntryBytes) entry.push_back(c);
    }
    return entry;
  }

 private:
  // Reads one byte; true when it is a quote (the pushed-back one included).
  bool TakeQuote() {
    if (pushedQuote_) {
      pushedQuote_ = false;
      return true;
    }
    if (pos_ >= bytes_.size()) return false;
    return bytes_[pos_++] == '"';
  }

  std::string_view bytes_;
  size_t pos_ = 0;
  bool pushedQuote_ = false;
};

}  // namespace

std::string ComposeLog(const LogSet& log) {
  std::string bytes = FormatRaw("%d\n", static_cast<int>(log.Entries().size()));
  for (const ByteString& entry : log.Entries()) {
    bytes.push_back('"');
    for (const char c : entry.substr(0, kMaxLogEntryBytes)) bytes.push_back(static_cast<char>(c ^ kLogEntryKey));
    bytes.push_back('"');
  }
  return bytes;
}

void ParseLog(std::string_view bytes, LogSet& log) {
  LogStream in(bytes);
  // A negative count gives no entries, and a huge one is held to the capacity of the set.
  const int count = std::clamp(in.ReadCount(), 0, static_cast<int>(kLogSetCapacity));
  log.Clear();
  for (int i = 0; i < count; ++i) {
    ByteString entry = in.ReadEntry();
    for (char& c : entry) c = static_cast<char>(c ^ kLogEntryKey);
    log.Add(entry);
  }
}

void LoadLog(LogSet& log) {
  // Without a file the log keeps its entries, since only ParseLog clears it.
  if (const std::optional<std::string> bytes = platform::ReadWholeFile(log.fileName)) ParseLog(*bytes, log);
}

void SaveLog(const LogSet& log) { platform::WriteFileAtomically(log.fileName, ComposeLog(log)); }

void LoadEnabledLogs(EngineState& state) {
  if (state.persist.fileLogging) LoadLog(state.fileLog);
  if (state.persist.labelLogging) LoadLog(state.labelLog);
}

}  // namespace velmora
