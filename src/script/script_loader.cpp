#include "script/script_loader.h"

#include "platform/files.h"
#include "script/script_header.h"
#include "script/script_scramble.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

// Text-mode reading: CR LF arrives as LF, and a Ctrl-Z byte ends the file.
void AppendTextMode(ByteString& out, const std::string& bytes) {
  const size_t size = bytes.size();
  for (size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    if (c == '\x1A') return;
    if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') continue;
    out.push_back(c);
  }
}

std::optional<std::string> ReadNumberedFile(int k) {
  if (auto bytes = platform::ReadWholeFile(Format("%d.txt", k))) return bytes;
  if (k < 10) return platform::ReadWholeFile(Format("0%d.txt", k));
  return std::nullopt;
}

void LoadNumberedFiles(ScriptState& script) {
  script.textFileScript = true;
  for (int k = 0; k < kScriptFileCount; ++k) {
    if (const auto bytes = ReadNumberedFile(k)) AppendTextMode(script.buffer, *bytes);
    script.fileEnds[static_cast<size_t>(k)] = static_cast<int32_t>(script.buffer.size());
    script.buffer.push_back('\n');
  }
}

void LoadScrambledFile(ScriptState& script, const char* name, ScrambleKind kind) {
  std::string bytes = platform::ReadWholeFile(name).value_or(std::string{});
  ToggleScramble(bytes, kind);
  script.buffer = std::move(bytes);
  script.buffer.push_back('\n');
  script.scrambledFileName = name;
}

}  // namespace

void LoadScript(EngineState& state) {
  ScriptState& script = state.script;
  script = ScriptState{};
  if (platform::FileExists("0.txt") || platform::FileExists("00.txt")) {
    LoadNumberedFiles(script);
  } else if (platform::FileExists("vlscript.zat")) {
    LoadScrambledFile(script, "vlscript.zat", ScrambleKind::Zat);
  } else if (platform::FileExists("vlscript.dat")) {
    LoadScrambledFile(script, "vlscript.dat", ScrambleKind::Dat);
  } else {
    LoadNumberedFiles(script);
  }
  script.length = static_cast<int32_t>(script.buffer.size());
  script.execAreaOffset = script.length + kExecAreaGap;
  script.buffer.resize(script.buffer.size() + kScriptSlack, '\0');
  ApplyScriptHeader(state);
}

void FreeScript(EngineState& state) {
  state.script.buffer = ByteString{};
  state.script.length = 0;
}

}  // namespace velmora
