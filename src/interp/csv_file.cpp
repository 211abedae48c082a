#include "interp/csv_file.h"

#include "platform/files.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// The next byte of the file, or nothing at its end (which csveof then reports).
std::optional<char> NextByte(CsvFile& csv) {
  if (csv.readPos >= csv.bytes.size()) {
    csv.endReached = true;
    return std::nullopt;
  }
  return csv.bytes[csv.readPos++];
}

}  // namespace

ByteString ReadCsvField(CsvFile& csv, bool numeric) {
  ByteString field;
  for (;;) {
    const std::optional<char> c = NextByte(csv);
    if (!c || *c == '\n' || *c == ',') return field;
    if (*c == '\r' || (numeric && (*c == '\t' || *c == ' '))) continue;
    field.push_back(*c);
    if (!numeric && IsSjisLead(static_cast<unsigned char>(*c))) {
      if (const std::optional<char> trail = NextByte(csv)) field.push_back(*trail);
    }
    if (field.size() > kMaxStringValue) Fail("エラー", "文字列が長すぎます。");
  }
}

void CloseCsvFile(EngineState& state) {
  CsvFile& csv = state.csv;
  if (csv.name.empty()) return;
  // A write that cannot complete keeps the file as it was; the game goes on.
  if (!csv.readMode) platform::WriteFileAtomically(csv.name, csv.bytes);
  if (csv.extracted) platform::RemoveFile(csv.name);
  csv.name.clear();
  csv.extracted = false;
  csv.bytes.clear();
}

}  // namespace velmora
