// Bounds-checked reading of an archive's bytes: every read either takes the
// bytes it asks for or fails, leaving the position where it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmora {

// The bytes [position, position + size) of an archive, cut where it ends:
// sizes and offsets from a directory are never trusted to fit.
inline std::string_view ArchiveSlice(std::string_view archive, uint64_t position, uint64_t size) {
  if (position >= archive.size()) return {};
  return archive.substr(static_cast<size_t>(position), static_cast<size_t>(std::min<uint64_t>(size, archive.size())));
}

class ByteCursor {
 public:
  explicit ByteCursor(std::string_view bytes, size_t position = 0) : bytes_(bytes), position_(position) {}

  size_t Position() const { return position_; }
  bool AtEnd() const { return position_ >= bytes_.size(); }

  bool ReadU8(uint8_t& value) {
    if (position_ >= bytes_.size()) return false;
    value = static_cast<uint8_t>(bytes_[position_++]);
    return true;
  }
  bool ReadU16Be(uint16_t& value) {
    const unsigned char* p = Take(2);
    if (p == nullptr) return false;
    value = static_cast<uint16_t>(p[0] << 8 | p[1]);
    return true;
  }
  bool ReadU32Be(uint32_t& value) {
    const unsigned char* p = Take(4);
    if (p == nullptr) return false;
    value = uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    return true;
  }
  bool ReadU32Le(uint32_t& value) {
    const unsigned char* p = Take(4);
    if (p == nullptr) return false;
    value = uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    return true;
  }
  // The bytes up to the next `terminator`, which is passed over; fails when
  // the archive ends first.
  bool ReadUntil(char terminator, std::string_view& text) {
    if (position_ >= bytes_.size()) return false;
    const void* end = std::memchr(bytes_.data() + position_, terminator, bytes_.size() - position_);
    if (end == nullptr) return false;
    const size_t length = static_cast<size_t>(static_cast<const char*>(end) - bytes_.data()) - position_;
    text = bytes_.substr(position_, length);
    position_ += length + 1;
    return true;
  }

 private:
  const unsigned char* Take(size_t count) {
    if (position_ > bytes_.size() || bytes_.size() - position_ < count) return nullptr;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + position_);
    position_ += count;
    return p;
  }

  std::string_view bytes_;
  size_t position_;
};

}  // namespace velmora
