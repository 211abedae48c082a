// Fuzz target: arbitrary bytes as the script file 0.txt. They go through the
// loader and the label scan (checked against the scan read line by line),
// then every token reader is started at each line start, after each line's
// command word and after each comma. Bad bytes must end in FatalError: never
// a crash, a hang or a sanitizer report.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "label_scan_by_lines.h"
#include "platform/headless/headless_platform.h"
#include "script/label_table.h"
#include "script/readers.h"
#include "script/script_loader.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"
#include "values/conditions.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

using Reader = void (*)(EngineState&);

constexpr Reader kReaders[] = {
    [](EngineState& state) {
      ByteString word;
      ReadWord(state.script, word);
    },
    [](EngineState& state) {
      WordBuffer word;
      ReadWordView(state.script, word);
    },
    [](EngineState& state) { ReadLabel(state); },
    [](EngineState& state) { ReadColour(state); },
    [](EngineState& state) { ReadNumber(state); },
    [](EngineState& state) {
      ByteString text;
      ReadString(state, text);
    },
    [](EngineState& state) { ExpectComma(state.script); },
    [](EngineState& state) { ReadNumericElement(state); },
    [](EngineState& state) { ReadConditionList(state, false); },
    [](EngineState& state) { ReadConditionList(state, true); },
};

// Names the readers can reach, so that alias, array and log lookups that
// succeed are explored as well as the ones that fail.
void DeclareKnownNames(EngineState& state) {
  state.vars.numAliases.Add("a", 3);
  state.vars.numAliases.Add("big", INT32_MAX);
  state.vars.strAliases.Add("s", "*start");
  state.vars.strAliases.Add("c", "#75fe1b");
  ArrayRecord& array = state.vars.arrays.emplace_back();
  array.number = 1;
  array.sizes = {2, 3};
  array.elements.assign(12, 7);
  state.vars.arrayElementCount = array.elements.size();
  state.vars.nums[1] = 4095;
  state.vars.nums[2] = -1;
  state.vars.strs[1] = "*define";
  AddToLabelLog(state, "start");
  state.fileLog.Add("a.bmp");
}

// Where commands read arguments: line starts, after the command word of the
// line, after each comma. Only inside the input's own bytes: the line ends the
// loader adds for the absent files 1 … 99 would only repeat one empty line.
std::vector<int32_t> ReaderStarts(EngineState& state) {
  ScriptState& script = state.script;
  const int32_t end = script.fileEnds[0];
  std::vector<int32_t> starts;
  for (int32_t pos = 0; pos <= end; ++pos) {
    if (pos > 0 && script.At(pos - 1) == ',') starts.push_back(pos);
    if (pos > 0 && script.At(pos - 1) != '\n') continue;
    starts.push_back(pos);
    script.scriptPos = pos;
    ByteString word;
    try {
      ReadWord(script, word);
    } catch (const FatalError&) {
      continue;
    }
    if (!word.empty()) starts.push_back(script.scriptPos);
  }
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  return starts;
}

void RunReader(EngineState& state, Reader reader, int32_t start) {
  ScriptState& script = state.script;
  script.scriptPos = start;
  try {
    reader(state);
  } catch (const FatalError&) {
    return;
  }
  // A reader that returns stays inside the script: at most on its final NUL.
  if (script.scriptPos < start || script.scriptPos > script.length) std::abort();
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  static platform::HeadlessPlatform headless{platform::RunOptions{}};
  auto state = std::make_unique<EngineState>();
  state->platform = &headless;
  try {
    LoadScriptBytes(*state, std::string(reinterpret_cast<const char*>(data), size), true);
  } catch (const FatalError&) {
    return 0;  // a header the engine refuses; nothing more is read
  }
  // A failed scan leaves the buffer valid: the readers still get to try it.
  const LabelScanOutcome byLines = ScanLabelsByLines(*state);
  if (ScanLabelsOfEngine(*state) != byLines) std::abort();
  DeclareKnownNames(*state);
  for (const int32_t start : ReaderStarts(*state)) {
    for (const Reader reader : kReaders) RunReader(*state, reader, start);
  }
  return 0;
}
