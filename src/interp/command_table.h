// Built-in commands: each folder lists its own in a table of rows, and the
// dispatcher finds them through one hash table built from all the tables.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

struct EngineState;

using CommandHandler = void (*)(EngineState& state);

struct CommandRow {
  std::string_view name;
  CommandHandler handler;
};

struct CommandEntry {
  CommandHandler handler = nullptr;
  bool defineOnly = false;  // found only while the define block runs
};

// Every command statement looks its word up here. Command words are short,
// so the key of a slot is the name's length and its first eight bytes packed
// into one integer: the hash is one multiplication, and for most names
// comparing the key is comparing the name.
class CommandMap {
 public:
  // Adds the command, or replaces the one of the same name.
  void Insert(std::string_view name, CommandEntry entry);

  // The command named exactly `name`, or null.
  const CommandEntry* Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const uint64_t head = Head(name);
    for (size_t i = Index(head, name.size());; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry.handler == nullptr) return nullptr;
      if (slot.head == head && slot.name.size() == name.size() && SameTail(slot.name, name)) return &slot.entry;
    }
  }

 private:
  static constexpr size_t kHeadBytes = 8;

  struct Slot {
    uint64_t head = 0;
    CommandEntry entry;  // a null handler marks a free slot
    std::string_view name;
  };

  // The first bytes packed little end first, read with at most two loads
  // that may overlap (the shared bytes are equal, so or-ing them is harmless).
  static uint64_t Head(std::string_view name) {
    static_assert(std::endian::native == std::endian::little, "the packed key assumes little-endian loads");
    const char* p = name.data();
    const size_t size = name.size();
    if (size >= kHeadBytes) return Load<uint64_t>(p);
    if (size >= 4) return Load<uint32_t>(p) | uint64_t{Load<uint32_t>(p + size - 4)} << (8 * (size - 4));
    if (size >= 2) return Load<uint16_t>(p) | uint64_t{Load<uint16_t>(p + size - 2)} << (8 * (size - 2));
    return size == 1 ? static_cast<unsigned char>(p[0]) : 0;
  }
  template <typename Word>
  static Word Load(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
  }
  // Fibonacci hashing: the top bits of the product depend on every key bit.
  size_t Index(uint64_t head, size_t size) const {
    return static_cast<size_t>(((head + size) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  // The bytes after the head, of two names of the same length and head.
  static bool SameTail(std::string_view a, std::string_view b) {
    for (size_t i = kHeadBytes; i < a.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }
  void Grow();

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t count_ = 0;
};

CommandMap BuildCommandMap(std::initializer_list<std::span<const CommandRow>> tables);

// True for a command that exists only in the define block.
bool IsDefineOnlyCommand(std::string_view name);

}  // namespace velmora
