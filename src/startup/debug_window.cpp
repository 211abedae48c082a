/*
 * Feeds the debug panel, the log file and the trace file from the running script. TraceCommand
 * starts a new log text with the command's place and line, and TraceAccess adds to it until the
 * next command replaces it. Both pass the text to the panel as UTF-8, while the files get the
 * engine's own bytes. In the other direction, a value entered in the viewer waits in
 * `storeRequest` until ApplyVariableViewer stores it.
 */
#include "startup/debug_window.h"

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "startup/script_location.h"

namespace velmora {
namespace {

constexpr char kDebugLogFile[] = "debuglog.txt";
// The log shows the command's entry and what the accesses added after it;
// older accesses scroll out at this length.
constexpr size_t kKeptLogCharacters = 999;

void ShowLog(DebugWindowState& debug) {
  debug.panel.logUtf8 = platform::SjisToUtf8(debug.log);
  ++debug.panel.logVersion;
}

// The line the position stands in, up to and including its line feed.
std::string_view CurrentLine(const ScriptState& script) {
  // The position can lie beyond the script, for instance in the exec area, so it is clamped before
  // the search for line ends.
  const int32_t position = std::clamp(script.scriptPos, 0, script.length);
  int32_t start = position;
  while (start > 0 && script.At(start - 1) != '\n') --start;
  int32_t end = position;
  while (end < script.length && script.At(end) != '\n') ++end;
  if (end < script.length) ++end;
  return std::string_view(script.buffer.data() + start, static_cast<size_t>(end - start));
}

// At most `limit` bytes of the front, never half a two-byte character.
ByteString FrontOf(const ByteString& text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t width = IsSjisLead(static_cast<unsigned char>(text[end])) ? 2 : 1;
    // With a limit of 999, a lead byte at offset 998 would need 1000 bytes, so the cut falls at
    // 998.
    if (end + width > limit) break;
    end += width;
  }
  // A lead byte that ends the text counts as two and takes `end` one past the size.
  return text.substr(0, std::min(end, text.size()));
}

void AppendToDebugLog(EngineState& state, const ByteString& text, std::string_view lineEnd) {
  if (state.debugWindow.logToFile) platform::AppendToFile(kDebugLogFile, text + ByteString(lineEnd));
}

void WriteTraceLine(DebugWindowState& debug, std::string_view text) {
  if (debug.traceFile == nullptr) return;
  debug.traceFile->WriteText(text);
  debug.traceFile->WriteLineBreak();
}

void ShowPanel(EngineState& state) {
  platform::DebugPanel& panel = state.debugWindow.panel;
  // Holds a reference to the variables, so the panel reads current values and the engine state
  // must outlive its use. A number out of range reads as 0.
  panel.readVariable = [&vars = state.vars](int n) {
    return n >= 0 && n < kVariableCount ? vars.nums[static_cast<size_t>(n)] : 0;
  };
  state.platform->AttachDebugPanel(&panel);
}

}  // namespace

void OpenDebugWindow(EngineState& state) {
  if (state.debugWindow.panel.open) return;
  state.debugWindow.panel.open = true;
  ShowPanel(state);
}

void OpenVariableViewer(EngineState& state) {
  state.debugWindow.panel.viewerOpen = true;
  ShowPanel(state);
}

void ApplyVariableViewer(EngineState& state) {
  auto& request = state.debugWindow.panel.storeRequest;
  if (!request) return;
  const auto [n, value] = *request;
  // Cleared before the range check, so a request with a bad number is not met again; the copy
  // above is needed because this destroys the pair.
  request.reset();
  if (n < 0 || n >= kVariableCount) Fail("エラー", "変数番号が範囲外をさしています。");
  state.vars.nums[static_cast<size_t>(n)] = value;
}

void TraceCommand(EngineState& state, std::string_view word) {
  const ScriptLocation location = LocateScriptPosition(state.script, state.script.scriptPos);
  DebugWindowState& debug = state.debugWindow;
  const ByteString head = Format(Sjis("%d.txt line:%d 命令:%s"), location.fileNumber, location.line, ByteString(word));
  std::string_view line = CurrentLine(state.script);
  debug.log = head + "\r\n> " + ByteString(line);
  ShowLog(debug);
  AppendToDebugLog(state, debug.log, "\r\n");
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  WriteTraceLine(debug, head);
  WriteTraceLine(debug, "> " + ByteString(line));
}

void TraceAccess(EngineState& state, const ByteString& text) {
  DebugWindowState& debug = state.debugWindow;
  // The cut comes first, so the new text is always whole and the log may pass the limit by its
  // length. The front is what stays, and with it the command's entry.
  debug.log = FrontOf(debug.log, kKeptLogCharacters) + "\r\n" + text;
  ShowLog(debug);
  AppendToDebugLog(state, text, "\n");
  WriteTraceLine(debug, text);
}

}  // namespace velmora
