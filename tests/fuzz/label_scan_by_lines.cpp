/*
 * Moves the shared script position through the buffer from the start, turning every `*` that
 * begins a line into a position and name pair, and packs the result for comparison with the
 * engine's own scan. A FatalError raised on the way is stored in the outcome, not passed on.
 */
#include "label_scan_by_lines.h"

#include <cstring>
#include <set>

#include "script/label_table.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

void ScanLines(EngineState& state, LabelScanOutcome& outcome) {
  ScriptState& script = state.script;
  std::set<ByteString> names;
  script.scriptPos = 0;
  for (;;) {
    const char c = script.Here();
    if (c == '\0') return;
    if (c == ' ' || c == '\t' || c == '\n') {
      ++script.scriptPos;
      continue;
    }
    // Skipping stops on the newline, not past it; the next turn consumes it. Without one, the jump
    // to the script's length meets the final NUL.
    if (c != '*') {
      const void* lineEnd =
          std::memchr(script.HerePtr(), '\n', static_cast<size_t>(script.length - script.scriptPos));
      script.scriptPos =
          lineEnd != nullptr ? static_cast<int32_t>(static_cast<const char*>(lineEnd) - script.buffer.data())
                             : script.length;
      continue;
    }
    ByteString name = ReadLabel(state);
    if (!names.insert(name).second) Fail("エラー", "ラベル*%sの多重定義です。", name);
    // Tested before adding, so exactly kMaxLabels labels pass.
    if (outcome.labels.size() == kMaxLabels) Fail("エラー", "ラベルが5000を超えました。");
    // "*a\nfoo" and "*a foo" both record position 3, the `f`.
    if (SkipBlanks(script) == '\n') ++script.scriptPos;
    outcome.labels.emplace_back(script.scriptPos, std::move(name));
  }
}

}  // namespace

LabelScanOutcome ScanLabelsByLines(EngineState& state) {
  LabelScanOutcome outcome;
  try {
    ScanLines(state, outcome);
  } catch (const FatalError& error) {
    outcome.error.emplace(error.caption, error.message);
  }
  // Read after the catch, so a failed scan also reports where it stopped, beside the labels found
  // until then.
  outcome.endPosition = state.script.scriptPos;
  return outcome;
}

LabelScanOutcome ScanLabelsOfEngine(EngineState& state) {
  LabelScanOutcome outcome;
  try {
    ScanLabels(state);
  } catch (const FatalError& error) {
    outcome.error.emplace(error.caption, error.message);
  }
  outcome.endPosition = state.script.scriptPos;
  for (const Label& label : state.labels.Labels()) outcome.labels.emplace_back(label.position, label.name);
  return outcome;
}

}  // namespace velmora
