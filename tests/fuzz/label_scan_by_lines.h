// The label scan read line by line, the plain form of the rules: the fuzz
// target checks the engine's faster scan against it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

struct LabelScanOutcome {
  std::vector<std::pair<int32_t, ByteString>> labels;  // position, name
  int32_t endPosition = 0;                             // the script position when the scan stopped
  std::optional<std::pair<ByteString, ByteString>> error;  // caption, message

  bool operator==(const LabelScanOutcome&) const = default;
};

LabelScanOutcome ScanLabelsByLines(EngineState& state);
// What the engine's ScanLabels leaves behind, in the same form.
LabelScanOutcome ScanLabelsOfEngine(EngineState& state);

}  // namespace velmora
