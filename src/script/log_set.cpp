/*
 * Keeps each name in one normal form in both a vector, for the order, and a hash set, for lookups,
 * so the two must change together.
 */
#include "script/log_set.h"

namespace velmora {

ByteString LogSet::Normalise(std::string_view name) {
  ByteString normal(name);
  for (char& c : normal) c = c == '/' ? '\\' : UpperAscii(c);
  return normal;
}

void LogSet::Add(std::string_view name) {
  if (entries_.size() >= kLogSetCapacity) return;
  ByteString normal = Normalise(name);
  // A repeated name keeps its first place in the order.
  if (!index_.insert(normal).second) return;
  entries_.push_back(std::move(normal));
}

bool LogSet::Contains(std::string_view name) const { return index_.contains(Normalise(name)); }

void LogSet::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace velmora
