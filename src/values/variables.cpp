/*
 * Resets variables and definitions and enforces intlimit ranges. SetLimit keeps limitedVariables
 * in step with the upper limits, so clamping visits just the variables that have a range.
 */
#include "values/variables.h"

#include <algorithm>

namespace velmora {

void ClearLocalVariables(VariableState& vars) {
  const int end = LocalVariableEnd(vars);
  for (int n = 0; n < end; ++n) {
    vars.nums[static_cast<size_t>(n)] = 0;
    vars.strs[static_cast<size_t>(n)].clear();
  }
}

void ResetDefinitions(VariableState& vars) {
  vars.lowerLimits.fill(kNoLimit);
  vars.upperLimits.fill(kNoLimit);
  // Has to be emptied along with the limits: a number left here would be clamped to -1, the
  // kNoLimit value.
  vars.limitedVariables.clear();
  vars.arrays.clear();
  vars.arrayElementCount = 0;
  vars.numAliases.Clear();
  vars.strAliases.Clear();
}

void ClampLimitedVariables(VariableState& vars) {
  for (const int n : vars.limitedVariables) {
    int32_t& value = vars.nums[static_cast<size_t>(n)];
    const size_t i = static_cast<size_t>(n);
    if (value > vars.upperLimits[i]) value = vars.upperLimits[i];
    // The lower bound is applied last and wins if the two cross: with 10 and 5, a 7 becomes 5,
    // then 10.
    if (value < vars.lowerLimits[i]) value = vars.lowerLimits[i];
  }
}

void SetLimit(VariableState& vars, int n, int32_t lower, int32_t upper) {
  const size_t i = static_cast<size_t>(n);
  vars.lowerLimits[i] = lower;
  vars.upperLimits[i] = upper;
  std::vector<int>& limited = vars.limitedVariables;
  const auto found = std::find(limited.begin(), limited.end(), n);
  if (upper == kNoLimit) {
    if (found != limited.end()) limited.erase(found);
  } else if (found == limited.end()) {
    limited.push_back(n);
  }
}

}  // namespace velmora
