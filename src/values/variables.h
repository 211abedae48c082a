// Numeric and string variables, arrays, aliases and intlimit ranges.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "startup/byte_string.h"
#include "values/random_generator.h"

namespace velmora {

constexpr int kVariableCount = 4096;
constexpr int32_t kDefaultGlobalBorder = 200;
constexpr int32_t kNoLimit = -1;
constexpr size_t kMaxAliases = 10000;
constexpr size_t kMaxArrayDimensions = 20;
constexpr size_t kMaxArrays = 4096;
// All arrays together; beyond this a declaration is refused rather than
// exhausting memory.
constexpr size_t kMaxArrayElements = size_t{1} << 24;

struct ArrayRecord {
  int32_t number = 0;
  std::vector<int32_t> sizes;  // the largest index of each dimension
  std::vector<int32_t> elements;
};

template <typename Value>
struct AliasTable {
  std::vector<std::pair<ByteString, Value>> entries;  // in declaration order
  std::unordered_map<ByteString, size_t, ByteStringHash, std::equal_to<>> index;

  const Value* Find(std::string_view name) const {
    const auto found = index.find(name);
    return found == index.end() ? nullptr : &entries[found->second].second;
  }
  // False when the name is defined already.
  bool Add(const ByteString& name, Value value) {
    if (!index.try_emplace(name, entries.size()).second) return false;
    entries.emplace_back(name, std::move(value));
    return true;
  }
  void Clear() {
    entries.clear();
    index.clear();
  }
};

struct VariableState {
  // Two spare entries past the addressable 4,096, as the tables always had.
  std::vector<int32_t> nums = std::vector<int32_t>(kVariableCount + 2);
  std::vector<ByteString> strs = std::vector<ByteString>(kVariableCount + 2);
  int32_t globalBorder = kDefaultGlobalBorder;

  std::array<int32_t, kVariableCount> lowerLimits{};
  std::array<int32_t, kVariableCount> upperLimits{};
  std::vector<int> limitedVariables;  // numbers whose upper bound is not -1

  std::vector<ArrayRecord> arrays;
  size_t arrayElementCount = 0;  // over all arrays
  AliasTable<int32_t> numAliases;
  AliasTable<ByteString> strAliases;

  // The result registers read by getret, written by the commands that report a result.
  int32_t resultNumber = 0;
  ByteString resultString;

  RandomGenerator random;  // seeded from the clock by each initialisation cycle
};

// The border clamped into the table, for loops over local or global variables.
inline int LocalVariableEnd(const VariableState& vars) { return std::clamp(vars.globalBorder, 0, kVariableCount); }

void ClearLocalVariables(VariableState& vars);
// Fills the intlimit tables with "no limit" and empties arrays and aliases.
void ResetDefinitions(VariableState& vars);
// Clamps the variables that have a range.
void ClampLimitedVariables(VariableState& vars);
// Applies every intlimit range; called after each numeric store, so it costs
// one test when no range is set.
inline void ClampToLimits(VariableState& vars) {
  if (!vars.limitedVariables.empty()) ClampLimitedVariables(vars);
}
// Sets the range of variable n (0 … 4095); an upper bound of -1 removes it.
void SetLimit(VariableState& vars, int n, int32_t lower, int32_t upper);

}  // namespace velmora
