// Tables of the fixed words some commands take as arguments (rmenu's
// actions, transmode's modes, insertmenu's keywords …).
#pragma once

#include <span>
#include <string_view>

namespace velmora {

template <typename Value>
struct WordEntry {
  std::string_view word;  // lower case, as ReadWord leaves it
  Value value;
};

// The value of the first entry with this word, or null.
template <typename Value>
const Value* FindWord(std::span<const WordEntry<Value>> table, std::string_view word) {
  for (const WordEntry<Value>& entry : table) {
    if (entry.word == word) return &entry.value;
  }
  return nullptr;
}

}  // namespace velmora
