/*
 * Turns a position in the loaded script into a file name and line by counting line feeds from the
 * start, and builds the error report from it. Numbered script files stand one after another in the
 * same text, so the count restarts at each file end.
 */
#include "startup/script_location.h"

#include "platform/files.h"
#include "script/script_state.h"

namespace velmora {
namespace {

// Reports are composed in a buffer of this size; the context is cut from
// the front to fit.
constexpr size_t kReportCapacity = 204800;

// A position equal to the length is allowed; it stands just after the last character.
int32_t ClampPosition(const ScriptState& script, int32_t position) { return std::clamp(position, 0, script.length); }

int32_t LastLineFeedBefore(const ScriptState& script, int32_t position) {
  for (int32_t q = position - 1; q >= 0; --q) {
    if (script.At(q) == '\n') return q;
  }
  // -1 means the position is on the first line.
  return -1;
}

}  // namespace

ScriptLocation LocateScriptPosition(const ScriptState& script, int32_t position) {
  position = ClampPosition(script, position);
  if (!script.textFileScript) {
    // A scrambled script is one file: count its lines from the start.
    int line = 1;
    for (int32_t q = 0; q < position; ++q) line += script.At(q) == '\n';
    return {script.scrambledFileName.empty() ? ByteString("0.txt") : script.scrambledFileName, line, 0};
  }
  int file = 0, lineFeeds = 0, base = 0;
  for (int32_t q = 0; q < position; ++q) {
    // A file's end position still belongs to that file: with fileEnds[0] = 9, characters 0 to 9
    // count for file 0 and q = 10 moves on to file 1. The line feeds counted so far become the
    // base, so lines start at 1 again.
    if (file + 1 < kScriptFileCount && script.fileEnds[static_cast<size_t>(file)] < q) {
      ++file;
      base = lineFeeds;
    }
    lineFeeds += script.At(q) == '\n';
  }
  ByteString name = Format("%d.txt", file);
  // The second form is taken without a test, so it is also the name reported when neither file
  // exists.
  if (!platform::FileExists(name)) name = Format("0%d.txt", file);
  return {name, lineFeeds - base + 1, file};
}

ByteString ComposeErrorReport(const ScriptState& script, const ByteString& message) {
  const int32_t position = ClampPosition(script, script.scriptPos);
  const ScriptLocation location = LocateScriptPosition(script, position);
  ByteString report = Format("%s\n\n%s line:%d\n", message, location.fileName, location.line);

  // Three steps back give the line feeds that open the current line and the two before it. The
  // context therefore holds two whole lines and the current one up to the position, or less near
  // the start of the script.
  const int32_t l1 = LastLineFeedBefore(script, position);
  const int32_t l2 = l1 > 0 ? LastLineFeedBefore(script, l1) : -1;
  const int32_t l3 = l2 > 0 ? LastLineFeedBefore(script, l2) : -1;
  ByteString context;
  for (int32_t q = std::max(l3, 0); q < position; ++q) {
    context.push_back(script.At(q));
    // The marker follows the line feed and so opens the next line: `>` for the line of the error,
    // `|` for those before it.
    if (script.At(q) == '\n') context.push_back(q == l1 ? '>' : '|');
  }
  if (report.size() + context.size() > kReportCapacity) {
    // The oldest context goes first. erase stops at the end of the context, so the message and
    // location stay whole.
    context.erase(0, report.size() + context.size() - kReportCapacity);
  }
  return report + context;
}

}  // namespace velmora
