/*
 * Turns input into a bit stream by greedy search: at each step the longest copy found in a model
 * of the decoder's window is written as a copy token, or else one byte as a literal. The bytes a
 * token covers then enter the model, which keeps it in step with the decoder reading the same
 * tokens. The start position, initial spaces and copy lengths must therefore equal the decoder's.
 */
#include "archive/lzss_encoder.h"

#include <array>
#include <bit>
#include <cstdint>

namespace velmora {
namespace {

constexpr size_t kWindowFilled = 239;
constexpr size_t kShortestCopy = 2;
constexpr size_t kLongestCopy = 17;

class BitWriter {
 public:
  // Sends the low `bits` bits of `value`, highest first. The input "A" becomes 1 then 01000001,
  // which leaves as A0 and, after padding, 80.
  void Write(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>(current_ << 1 | ((value >> i) & 1));
      if (++used_ == 8) Flush();
    }
  }
  // Moves the buffer out, so it is called once, after the last token.
  std::string Finish() {
    if (used_ > 0) {
      current_ = static_cast<uint8_t>(current_ << (8 - used_));  // zero padding reads as an unfinished copy
      Flush();
    }
    return std::move(out_);
  }

 private:
  void Flush() {
    out_.push_back(static_cast<char>(current_));
    current_ = 0;
    used_ = 0;
  }
  std::string out_;
  uint8_t current_ = 0;
  int used_ = 0;
};

// The decoder's window, with the positions of each byte value kept as a
// bitmap so candidate copies are found without trying all 256 positions.
class Window {
 public:
  Window() {
    for (size_t p = 0; p < kWindowFilled; ++p) Set(static_cast<uint8_t>(p), ' ');
  }

  void Set(uint8_t position, uint8_t byte) {
    // The old value's bit goes first, so a position is listed under one byte value at a time.
    if (known_[position]) Clear(positionsOf_[bytes_[position]], position);
    bytes_[position] = byte;
    known_[position] = true;
    positionsOf_[byte][position >> 6] |= uint64_t{1} << (position & 63);
  }

  // The longest copy that reproduces `data` from `from`, writing at `write`.
  size_t MatchLength(uint8_t from, uint8_t write, std::string_view data) const {
    const size_t limit = std::min(kLongestCopy, data.size());
    size_t length = 0;
    while (length < limit) {
      const uint8_t source = static_cast<uint8_t>(from + length);
      // Distance past the write position, modulo 256. With `from` one behind `write`, the second
      // byte has `ahead` 0 and is data[0], so a run can copy itself.
      const size_t ahead = static_cast<uint8_t>(source - write);
      uint8_t byte;
      if (ahead < length)
        byte = static_cast<uint8_t>(data[ahead]);  // written by this copy
      else if (known_[source])
        byte = bytes_[source];
      else
        break;
      if (byte != static_cast<uint8_t>(data[length])) break;
      ++length;
    }
    return length;
  }

  // The best copy for the start of `data`: {position, length}.
  std::pair<uint8_t, size_t> BestMatch(uint8_t write, std::string_view data) const {
    std::pair<uint8_t, size_t> best{0, 0};
    const auto& candidates = positionsOf_[static_cast<uint8_t>(data[0])];
    for (int word = 0; word < 4; ++word) {
      for (uint64_t bits = candidates[word]; bits != 0; bits &= bits - 1) {
        const auto from = static_cast<uint8_t>(word * 64 + std::countr_zero(bits));
        const size_t length = MatchLength(from, write, data);
        // On a tie the lowest position stays.
        if (length > best.second) best = {from, length};
        if (length == kLongestCopy) return best;
      }
    }
    return best;
  }

 private:
  static void Clear(std::array<uint64_t, 4>& set, uint8_t position) {
    set[position >> 6] &= ~(uint64_t{1} << (position & 63));
  }

  std::array<uint8_t, 256> bytes_{};
  std::array<bool, 256> known_{};
  std::array<std::array<uint64_t, 4>, 256> positionsOf_{};
};

}  // namespace

std::string LzssEncode(std::string_view input) {
  Window window;
  BitWriter writer;
  auto write = static_cast<uint8_t>(kWindowFilled);
  size_t done = 0;
  while (done < input.size()) {
    const std::string_view rest = input.substr(done);
    const auto [from, length] = window.BestMatch(write, rest);
    // A one-byte match cannot be expressed as a copy. Two bytes cost 13 bits as a copy against 18
    // as literals.
    const size_t taken = length >= kShortestCopy ? length : 1;
    if (taken == 1) {
      writer.Write(1, 1);
      writer.Write(static_cast<uint8_t>(rest[0]), 8);
    } else {
      writer.Write(0, 1);
      writer.Write(from, 8);
      // Lengths 2 to 17 become 0 to 15, which fills the 4-bit field.
      writer.Write(static_cast<uint32_t>(taken - kShortestCopy), 4);
    }
    for (size_t i = 0; i < taken; ++i) window.Set(write++, static_cast<uint8_t>(rest[i]));
    done += taken;
  }
  return writer.Finish();
}

}  // namespace velmora
