// Builds test streams bit by bit, most significant bit first, the order both
// archive decoders read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace velmora::test {

class BitStream {
 public:
  BitStream& Bits(uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      current_ = static_cast<uint8_t>(current_ << 1 | ((value >> i) & 1));
      if (++used_ == 8) Flush();
    }
    return *this;
  }
  // {value, bit count} pairs.
  BitStream& Fields(std::initializer_list<std::pair<uint32_t, int>> fields) {
    for (const auto& [value, count] : fields) Bits(value, count);
    return *this;
  }
  // LZSS tokens.
  BitStream& Literal(uint8_t byte) { return Bits(1, 1).Bits(byte, 8); }
  BitStream& Copy(uint8_t from, int count) { return Bits(0, 1).Bits(from, 8).Bits(static_cast<uint32_t>(count), 4); }

  // The bytes written; a partial last byte is padded with `pad` bits.
  std::string Bytes(bool pad = false) const {
    std::string out = out_;
    if (used_ > 0) {
      const uint8_t fill = pad ? static_cast<uint8_t>((1u << (8 - used_)) - 1) : 0;
      out.push_back(static_cast<char>(static_cast<uint8_t>(current_ << (8 - used_)) | fill));
    }
    return out;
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

}  // namespace velmora::test
