#include "script/label_table.h"

#include <cstring>

#include "script/readers.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {

bool LabelTable::Add(int32_t position, ByteString name) {
  if (index_.contains(name)) return false;
  index_.emplace(name, labels_.size());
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
}

void ScanLabels(EngineState& state) {
  ScriptState& script = state.script;
  LabelTable& table = state.labels;
  table.Clear();
  const char* bytes = script.buffer.data();
  script.scriptPos = 0;
  for (;;) {
    const char c = script.Here();
    if (c == '\0') return;
    if (c == ' ' || c == '\t' || c == '\n') {
      ++script.scriptPos;
      continue;
    }
    if (c != '*') {
      const void* lineEnd = std::memchr(bytes + script.scriptPos, '\n', static_cast<size_t>(script.length - script.scriptPos));
      script.scriptPos = lineEnd != nullptr ? static_cast<int32_t>(static_cast<const char*>(lineEnd) - bytes)
                                            : script.length;
      continue;
    }
    ByteString name = ReadLabel(state);
    if (table.Find(name) != nullptr) Fail("エラー", "ラベル*%sの多重定義です。", name);
    if (table.Count() == kMaxLabels) Fail("エラー", "ラベルが5000を超えました。");
    if (SkipBlanks(script) == '\n') ++script.scriptPos;
    table.Add(script.scriptPos, std::move(name));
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
