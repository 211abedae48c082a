// Labels: names for script positions, found by one scan after each load.
#pragma once

#include <unordered_map>
#include <vector>

#include "script/log_set.h"
#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

constexpr size_t kMaxLabels = 10000;

struct Label {
  int32_t position = 0;  // where execution continues after the label line
  ByteString name;       // lower case
};

class LabelTable {
 public:
  // False when the table holds the name already.
  bool Add(int32_t position, ByteString name);
  const Label* Find(std::string_view lowerName) const;
  size_t Count() const { return labels_.size(); }
  const std::vector<Label>& Labels() const { return labels_; }
  void Clear();

 private:
  std::vector<Label> labels_;  // in script order
  std::unordered_map<ByteString, size_t, ByteStringHash, std::equal_to<>> index_;
};

// Rebuilds the label table from the script buffer.
void ScanLabels(EngineState& state);
// Continues at the label (any case); a missing label is fatal.
void JumpToLabel(EngineState& state, std::string_view name);
void AddToLabelLog(EngineState& state, std::string_view name);
bool IsInLabelLog(const EngineState& state, std::string_view name);

}  // namespace velmora
