// A set of names that have been passed (labels) or loaded (files), kept in
// the order they were added. Names are stored upper-cased (A-Z only) with
// every `/` turned into `\`.
#pragma once

#include <unordered_set>
#include <vector>

#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kLogSetCapacity = 10000;

class LogSet {
 public:
  // Adds the name unless it is in the set already or the set is full.
  void Add(std::string_view name);
  bool Contains(std::string_view name) const;
  const std::vector<ByteString>& Entries() const { return entries_; }
  void Clear();

  ByteString fileName;  // where the set is saved and loaded

 private:
  static ByteString Normalise(std::string_view name);

  std::vector<ByteString> entries_;
  std::unordered_set<ByteString, ByteStringHash, std::equal_to<>> index_;
};

}  // namespace velmora
