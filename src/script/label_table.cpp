#include "script/label_table.h"

#include <cstring>

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

bool LabelTable::Add(int32_t position, ByteString name) {
  if (!index_.try_emplace(name, labels_.size()).second) return false;
  labels_.push_back(Label{position, std::move(name)});
  return true;
}

const Label* LabelTable::Find(std::string_view lowerName) const {
  const auto found = index_.find(lowerName);
  return found == index_.end() ? nullptr : &labels_[found->second];
}

void LabelTable::Clear() {
  labels_.clear();
  index_.clear();
  // Large scripts fill the table: room for all of it at once spares the
  // growing and rehashing on the way.
  labels_.reserve(kMaxLabels);
  index_.reserve(kMaxLabels);
}

namespace {

// The offset of the next `*` or NUL at or after `from`: one pass over the
// bytes finds both, since the buffer ends in a NUL.
int32_t NextStarOrNul(const ScriptState& script, int32_t from) {
  const char* bytes = script.buffer.data();
  return static_cast<int32_t>(strchrnul(bytes + from, '*') - bytes);
}

// Whether reading line by line looks at the byte at `pos`: only blanks and
// line ends stand between it and a line end, the script's start or the end
// of the previous label (`resume`). Elsewhere the byte is inside a line.
bool OpensStatement(const ScriptState& script, int32_t pos, int32_t resume) {
  for (int32_t q = pos; q > resume; --q) {
    const char c = script.At(q - 1);
    if (c == '\n') return true;
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

void AddLabel(EngineState& state) {
  ScriptState& script = state.script;
  LabelTable& table = state.labels;
  ByteString name = ReadLabel(state);
  // Execution goes on after the line end; errors still name the label's line.
  const int32_t position = script.Here() == '\n' ? script.scriptPos + 1 : script.scriptPos;
  if (table.Count() < kMaxLabels && table.Add(position, name)) {
    script.scriptPos = position;
    return;
  }
  if (table.Find(name) != nullptr) Fail("エラー", "ラベル*%sの多重定義です。", name);
  Fail("エラー", "ラベルが5000を超えました。");
}

}  // namespace

// Line by line, a label is a line whose first byte after blanks is `*`, a
// label line may go on with another label, and a NUL where a line starts
// ends the scan. Scripts are megabytes of text with few `*` and NUL bytes, so
// those are searched for directly and each is tested for where it stands.
void ScanLabels(EngineState& state) {
  ScriptState& script = state.script;
  state.labels.Clear();
  int32_t resume = 0;  // where reading by lines goes on: the start, then after each label
  int32_t pos = NextStarOrNul(script, 0);
  for (;;) {
    const bool opens = OpensStatement(script, pos, resume);
    // A NUL inside a line is passed over like any other byte, up to the script's end.
    if (script.At(pos) == '\0' && (opens || pos == script.length)) {
      script.scriptPos = pos;
      return;
    }
    if (!opens) {
      pos = NextStarOrNul(script, pos + 1);
      continue;
    }
    script.scriptPos = pos;
    AddLabel(state);
    resume = script.scriptPos;
    pos = NextStarOrNul(script, resume);
  }
}

void JumpToLabel(EngineState& state, std::string_view name) {
  ByteString lower(name);
  LowerInPlace(lower);
  const Label* label = state.labels.Find(lower);
  if (label == nullptr) Fail("ラベルエラー", "ラベル*%sは存在しません", ByteString(name));
  state.script.scriptPos = label->position;
  AddToLabelLog(state, lower);
}

void AddToLabelLog(EngineState& state, std::string_view name) { state.labelLog.Add(name); }

bool IsInLabelLog(const EngineState& state, std::string_view name) { return state.labelLog.Contains(name); }

}  // namespace velmora
