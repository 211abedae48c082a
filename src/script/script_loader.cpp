#include "script/script_loader.h"

#include "platform/files.h"
#include "script/script_header.h"
#include "script/script_scramble.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

using NumberedFiles = std::array<std::optional<std::string>, kScriptFileCount>;

// Text-mode reading, in place: CR LF arrives as LF, and a Ctrl-Z byte ends
// the file. Scripts run to megabytes, so the runs between CRs move whole.
void ToTextMode(std::string& bytes) {
  if (const size_t stop = bytes.find('\x1A'); stop != std::string::npos) bytes.resize(stop);
  size_t out = bytes.find('\r');
  if (out == std::string::npos) return;
  for (size_t cr = out; cr != std::string::npos;) {
    // Only the CR of a CR LF pair goes; a lone CR stays.
    if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') bytes[out++] = '\r';
    const size_t runStart = cr + 1;
    cr = bytes.find('\r', runStart);
    const size_t runEnd = cr == std::string::npos ? bytes.size() : cr;
    // The run moves towards the front: the bytes ahead of it are still unread.
    std::copy(bytes.begin() + static_cast<ptrdiff_t>(runStart), bytes.begin() + static_cast<ptrdiff_t>(runEnd),
              bytes.begin() + static_cast<ptrdiff_t>(out));
    out += runEnd - runStart;
  }
  bytes.resize(out);
}

std::optional<std::string> ReadNumberedFile(int k, size_t spareCapacity) {
  if (auto bytes = platform::ReadWholeFile(Format("%d.txt", k), spareCapacity)) return bytes;
  if (k < 10) return platform::ReadWholeFile(Format("0%d.txt", k), spareCapacity);
  return std::nullopt;
}

// The sizes of all numbered files and one LF each: the first file is read
// with room for everything after it, so the buffer is never moved.
size_t NumberedScriptSize() {
  size_t total = kScriptFileCount + kScriptSlack;
  for (int k = 0; k < kScriptFileCount; ++k) {
    total += static_cast<size_t>(platform::FileSize(Format("%d.txt", k)).value_or(0));
    if (k < 10) total += static_cast<size_t>(platform::FileSize(Format("0%d.txt", k)).value_or(0));
  }
  return total;
}

// Each file, then one LF; a missing file adds only the LF. The first file's
// bytes become the buffer itself, so a one-file script is never copied.
void LoadNumberedFiles(ScriptState& script, NumberedFiles& files) {
  script.textFileScript = true;
  for (size_t k = 0; k < files.size(); ++k) {
    if (files[k]) {
      ToTextMode(*files[k]);
      if (k == 0) script.buffer = std::move(*files[k]);
      else script.buffer += *files[k];
    }
    script.fileEnds[k] = static_cast<int32_t>(script.buffer.size());
    script.buffer.push_back('\n');
  }
}

void LoadUnscrambledBytes(ScriptState& script, std::string bytes) {
  bytes.reserve(bytes.size() + 1 + kScriptSlack);
  script.buffer = std::move(bytes);
  script.buffer.push_back('\n');
}

void LoadScrambledFile(ScriptState& script, const char* name, ScrambleKind kind) {
  std::string bytes = platform::ReadWholeFile(name, 1 + kScriptSlack).value_or(std::string{});
  ToggleScramble(bytes, kind);
  LoadUnscrambledBytes(script, std::move(bytes));
  script.scrambledFileName = name;
}

void FinishLoading(EngineState& state) {
  ScriptState& script = state.script;
  script.length = static_cast<int32_t>(script.buffer.size());
  script.execAreaOffset = script.length + kExecAreaGap;
  script.buffer.resize(script.buffer.size() + kScriptSlack, '\0');
  ApplyScriptHeader(state);
}

}  // namespace

void LoadScript(EngineState& state) {
  ScriptState& script = state.script;
  script = ScriptState{};
  const bool textFiles = platform::FileExists("0.txt") || platform::FileExists("00.txt");
  if (!textFiles && platform::FileExists("vlscript.zat")) {
    LoadScrambledFile(script, "vlscript.zat", ScrambleKind::Zat);
  } else if (!textFiles && platform::FileExists("vlscript.dat")) {
    LoadScrambledFile(script, "vlscript.dat", ScrambleKind::Dat);
  } else {
    // Without any script file the buffer holds only the line ends.
    NumberedFiles files;
    files[0] = ReadNumberedFile(0, NumberedScriptSize());
    for (int k = 1; k < kScriptFileCount; ++k) files[static_cast<size_t>(k)] = ReadNumberedFile(k, 0);
    LoadNumberedFiles(script, files);
  }
  FinishLoading(state);
}

void LoadScriptBytes(EngineState& state, std::string bytes, bool textFile) {
  ScriptState& script = state.script;
  script = ScriptState{};
  if (textFile) {
    NumberedFiles files;
    files[0] = std::move(bytes);
    LoadNumberedFiles(script, files);
  } else {
    LoadUnscrambledBytes(script, std::move(bytes));
  }
  FinishLoading(state);
}

void FreeScript(EngineState& state) {
  state.script.buffer = ByteString{};
  state.script.length = 0;
}

}  // namespace velmora
