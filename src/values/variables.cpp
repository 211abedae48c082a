#include "values/variables.h"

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
  vars.limitedVariables.clear();
  vars.arrays.clear();
  vars.numAliases.Clear();
  vars.strAliases.Clear();
}

void ClampToLimits(VariableState& vars) {
  for (const int n : vars.limitedVariables) {
    int32_t& value = vars.nums[static_cast<size_t>(n)];
    const size_t i = static_cast<size_t>(n);
    if (value > vars.upperLimits[i]) value = vars.upperLimits[i];
    if (value < vars.lowerLimits[i]) value = vars.lowerLimits[i];
  }
}

}  // namespace velmora
