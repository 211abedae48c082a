// SPB pictures: width and height, then the blue, green and red channels one
// after another. Each channel starts with the top-left value; the other
// pixels follow in serpentine order (rows alternately left to right and
// right to left), in groups of four that share one bit width for their
// differences.
#include <cstring>

#include "archive/decompression.h"
#include "graphics/surface.h"

namespace velmora {
namespace {

// Bits most significant first; past the end of the input every bit is 1.
class SpbBitReader {
 public:
  explicit SpbBitReader(std::string_view input)
      : in_(reinterpret_cast<const uint8_t*>(input.data())), size_(input.size()) {}

  // 1 to 16 bits.
  uint32_t Read(int n) {
    if (count_ < n) Refill();
    const uint32_t value = static_cast<uint32_t>(bits_ >> (64 - n));
    bits_ <<= n;
    count_ -= n;
    return value;
  }

 private:
  void Refill() {
    if (next_ + 8 <= size_) {
      // Bits beyond `count_` that this load sets are set again, identically, by the next.
      uint64_t word;
      std::memcpy(&word, in_ + next_, sizeof word);
      bits_ |= __builtin_bswap64(word) >> count_;
      next_ += static_cast<size_t>((63 - count_) >> 3);
      count_ |= 56;
      return;
    }
    while (count_ <= 56) {
      const uint64_t byte = next_ < size_ ? in_[next_++] : 0xFF;
      bits_ |= byte << (56 - count_);
      count_ += 8;
    }
  }

  const uint8_t* in_;
  size_t size_;
  size_t next_ = 0;
  uint64_t bits_ = 0;
  int count_ = 0;
};

// The bit width of the next four differences, from a 3-bit code.
int DifferenceBits(SpbBitReader& reader) {
  const uint32_t code = reader.Read(3);
  if (code == 0) return 0;
  if (code == 7) return static_cast<int>(reader.Read(1)) + 1;
  return static_cast<int>(code) + 2;
}

void DecodeChannel(SpbBitReader& reader, Surface& surface, int channel) {
  const int width = surface.width;
  const int height = surface.height;
  uint8_t value = static_cast<uint8_t>(reader.Read(8));
  surface.Row(0)[channel] = value;

  // The visit starts at the second pixel of the top row, which lies beyond
  // the right edge of a picture one pixel wide.
  int x = 1;
  int y = 0;
  int step = 1;
  uint8_t* row = surface.Row(0);
  while (y < height) {
    const int n = DifferenceBits(reader);
    for (int i = 0; i < 4; ++i) {
      if (n == 8) {
        value = static_cast<uint8_t>(reader.Read(8));
      } else if (n > 0) {
        const uint32_t d = reader.Read(n);
        value = static_cast<uint8_t>((d & 1) ? value + (d + 1) / 2 : value - d / 2);
      }
      if (y < height && x < width) row[x * 3 + channel] = value;
      x += step;
      if (x >= width || x < 0) {
        ++y;
        step = -step;
        x = step > 0 ? 0 : width - 1;
        if (y < height) row = surface.Row(y);
      }
    }
  }
}

}  // namespace

bool SpbDecode(std::string_view input, Surface& surface) {
  SpbBitReader reader(input);
  const int width = static_cast<int>(reader.Read(16));
  const int height = static_cast<int>(reader.Read(16));
  if (!CreateSurface(surface, width, height, 24)) return false;
  for (int channel = 0; channel < 3; ++channel) DecodeChannel(reader, surface, channel);
  return true;
}

}  // namespace velmora
