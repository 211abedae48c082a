/*
 * Opens, writes, reads and tests the single CSV file a script can hold, with its state in
 * state.csv, where a non-empty name means open. Opening for reading loads the file whole into
 * csv.bytes, and csvread then takes one field per target from there. Writing only gathers records
 * in csv.bytes; CloseCsvFile puts them on disk. So csvopen has to come before csvread and
 * csvwrite, while csveof also answers without it.
 */
#include "interp/csv_commands.h"

#include "archive/file_lookup.h"
#include "interp/command_targets.h"
#include "interp/csv_file.h"
#include "platform/files.h"
#include "script/script_scramble.h"

namespace velmora {
namespace {

// Counted in bytes: AppendItem cuts a longer string item to this length without an error.
constexpr size_t kMaxCsvWrittenString = 511;

[[noreturn]] void FailCannotOpen() { Fail("エラー", "csvファイルが開けません。"); }

CsvFile& OpenFile(EngineState& state) {
  CsvFile& csv = state.csv;
  if (csv.name.empty()) Fail("エラー", "csvファイルを開いていません。");
  return csv;
}

// An unknown mode keeps the read mode and scrambling of the previous open.
void ApplyMode(CsvFile& csv, const ByteString& mode) {
  // For example, "rc" selects reading with scrambling, and "w" selects writing without it.
  if (mode == "r" || mode == "rc" || mode == "w" || mode == "wc") {
    csv.readMode = mode[0] == 'r';
    csv.scrambled = mode.size() == 2;
  }
}

void OpenForReading(EngineState& state, CsvFile& csv) {
  if (!platform::FileExists(csv.name)) csv.extracted = ExtractToTempFile(state, csv.name);
  std::optional<std::string> bytes = platform::ReadWholeFile(csv.name);
  if (!bytes) FailCannotOpen();
  if (csv.scrambled) {
    ToggleScramble(*bytes, ScrambleKind::Dat);
  }
  csv.bytes = std::move(*bytes);
  csv.readPos = 0;
  csv.endReached = false;
}

// The file is emptied now, as opening it for writing would; the records
// reach it whole when it is closed.
void OpenForWriting(CsvFile& csv) {
  if (!platform::WriteFileAtomically(csv.name, {})) FailCannotOpen();
  csv.bytes.clear();
  csv.firstRecord = true;
}

void CsvOpen(EngineState& state) {
  CsvFile& csv = state.csv;
  if (!csv.name.empty()) Fail("エラー", "CSVファイルを二つ同時に開こうとしました。");
  ByteString name;
  ReadString(state, name);
  ExpectComma(state.script);
  ByteString mode;
  ReadString(state, mode);
  ApplyMode(csv, mode);
  csv.extracted = false;
  csv.name = std::move(name);
  if (csv.readMode)
    OpenForReading(state, csv);
  else
    OpenForWriting(csv);
}

// A name starts a string item when it is a string alias, checked first.
bool NameIsString(EngineState& state) {
  ScriptState& script = state.script;
  const int32_t start = script.scriptPos;
  ByteString word;
  ReadWord(script, word);
  // The word is only looked at here; going back lets ReadString or ReadNumber read it again as
  // part of the item.
  script.scriptPos = start;
  if (state.vars.strAliases.Find(word) != nullptr) return true;
  if (state.vars.numAliases.Find(word) != nullptr) return false;
  Fail("エラー", "csvwriteの指定が間違っています。");
}

void AppendItem(EngineState& state, std::string& record) {
  const char c = SkipBlanks(state.script);
  const bool isString =
      c == '"' || c == '$' || ((c != '%' && c != '+' && c != '-' && !IsDigit(c)) && NameIsString(state));
  if (isString) {
    ByteString text;
    ReadString(state, text);
    record.append(text.data(), std::min(text.size(), kMaxCsvWrittenString));
  } else {
    const ByteString number = FormatRaw("%d", ReadNumber(state));
    record.append(number.data(), number.size());
  }
}

void CsvWrite(EngineState& state) {
  CsvFile& csv = OpenFile(state);
  // The line break goes before every record but the first, so the file ends without one: writing
  // 1,2 and then 3 gives "1,2\r\n3".
  std::string record = csv.firstRecord ? "" : "\r\n";
  for (;;) {
    AppendItem(state, record);
    if (SkipBlanks(state.script) != ',') break;
    ExpectComma(state.script);
    record.push_back(',');
  }
  // The record is scrambled together with its commas and line break, since reading unscrambles the
  // whole file in one pass.
  if (csv.scrambled) {
    ToggleScramble(record, ScrambleKind::Dat);
  }
  csv.bytes += record;
  csv.firstRecord = false;
}

void CsvRead(EngineState& state) {
  CsvFile& csv = OpenFile(state);
  state.vars.resultNumber = 0;
  for (;;) {
    const char mark = SkipBlanks(state.script);
    if (mark == '%') {
      const int n = ReadNumericVariableNumber(state);
      // A line feed ends a field just as a comma does, so one csvread with three targets takes 1,
      // 2 and 3 from "1,2\n3".
      const ByteString field = ReadCsvField(csv, true);
      NumericVariable(state, n) = field.empty() ? 0 : AtoiValue(field.c_str());
    } else if (mark == '$') {
      const int n = ReadStringVariableNumber(state);
      StringVariable(state, n) = ReadCsvField(csv, false);
    } else {
      Fail("エラー", "csvreadの指定が間違っています。");
    }
    if (SkipBlanks(state.script) != ',') break;
    ExpectComma(state.script);
  }
  ClampToLimits(state.vars);
}

// Without an open file the answer is 1: there is nothing left to read.
void CsvEof(EngineState& state) {
  const int n = ReadNumericTarget(state, "csveofの第一引数は数字変数です。");
  const CsvFile& csv = state.csv;
  // The end counts only once a read has run into it. After reading 5 from "5\n" the answer is
  // still 0, but from "5" without a line feed it is 1.
  NumericVariable(state, n) = csv.name.empty() || csv.endReached ? 1 : 0;
  ClampToLimits(state.vars);
}

constexpr CommandRow kCommands[] = {
    {"csvopen", CsvOpen}, {"csvwrite", CsvWrite}, {"csvread", CsvRead}, {"csveof", CsvEof}, {"csvclose", CloseCsvFile},
};

}  // namespace

std::span<const CommandRow> CsvCommands() { return kCommands; }

}  // namespace velmora
