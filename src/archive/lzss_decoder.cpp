// LZSS: a 1 bit followed by 8 bits is a literal byte; a 0 bit followed by an
// 8-bit window position and a 4-bit count copies count + 2 bytes from the
// 256-byte window. Every byte written also enters the window, so a copy that
// reaches the write position repeats the bytes it has just written.
//
// Once 256 bytes are out, the window is exactly the last 256 output bytes, so
// from then on a copy reads the output itself, `distance` bytes back; before
// that the window is an array of its own.
#include <cstring>

#include "archive/decompression.h"

namespace velmora {
namespace {

constexpr uint8_t kWindowFill = 0x20;
constexpr size_t kWindowSize = 256;
constexpr size_t kWindowFilled = 239;  // positions 0-238 start as spaces
constexpr int kLiteralBits = 9;
constexpr int kCopyBits = 13;
constexpr size_t kLongestCopy = 17;

uint64_t LoadBigEndian64(const uint8_t* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return __builtin_bswap64(value);
}

struct Decoder {
  Decoder(std::string_view input, uint8_t* output, size_t room)
      : in(reinterpret_cast<const uint8_t*>(input.data())), inSize(input.size()), out(output), capacity(room) {
    std::memset(window, kWindowFill, kWindowFilled);
    std::memset(window + kWindowFilled, 0, kWindowSize - kWindowFilled);
  }

  const uint8_t* in;
  size_t inSize;
  uint8_t* out;
  size_t capacity;
  size_t next = 0;    // next input byte
  uint64_t bits = 0;  // the next unread bits, most significant first
  int count = 0;      // how many bits of `bits` are valid
  size_t written = 0;
  uint8_t position = kWindowFilled;  // the window's write position
  uint8_t window[kWindowSize];

  // Bits beyond `count` that a load sets are set again, identically, by the next.
  void Refill() {
    if (next + 8 <= inSize) {
      bits |= LoadBigEndian64(in + next) >> count;
      next += static_cast<size_t>((63 - count) >> 3);
      count |= 56;
      return;
    }
    while (count <= 56 && next < inSize) {
      bits |= uint64_t{in[next++]} << (56 - count);
      count += 8;
    }
  }

  static size_t Distance(uint8_t position, uint8_t from) {
    const size_t distance = static_cast<uint8_t>(position - from);
    return distance == 0 ? kWindowSize : distance;
  }

  // One token with every check; false when decoding ends.
  bool CarefulToken() {
    if (count < kCopyBits) Refill();
    if (count < kLiteralBits) return false;
    const bool literal = bits >> 63;
    auto field = static_cast<uint8_t>(bits >> 55);
    if (literal) {
      if (written == capacity) return false;
      bits <<= kLiteralBits;
      count -= kLiteralBits;
      out[written++] = field;
      window[position++] = field;
      return true;
    }
    if (count < kCopyBits) return false;
    const size_t length = ((bits >> 51) & 0x0F) + 2;
    bits <<= kCopyBits;
    count -= kCopyBits;
    const size_t distance = Distance(position, field);
    const size_t copied = std::min(length, capacity - written);
    for (size_t i = 0; i < copied; ++i) {
      const uint8_t byte = written >= kWindowSize ? out[written - distance] : window[field];
      ++field;
      out[written++] = byte;
      window[position++] = byte;
    }
    return copied == length;
  }

  // Tokens while the input has 8 more bytes and the output room for a whole
  // copy, after the first 256 bytes. A literal and a copy from at least 17
  // bytes back take the same 17-byte move (the literal then overwrites its
  // first byte), so the two kinds do not cost a mispredicted branch; bytes
  // past a token's length are written again later.
  void FastTokens() {
    while (next + 8 <= inSize && capacity - written >= kLongestCopy) {
      bits |= LoadBigEndian64(in + next) >> count;
      next += static_cast<size_t>((63 - count) >> 3);
      count |= 56;
      const bool literal = bits >> 63;
      const auto field = static_cast<uint8_t>(bits >> 55);
      const size_t length = literal ? 1 : ((bits >> 51) & 0x0F) + 2;
      const int used = literal ? kLiteralBits : kCopyBits;
      bits <<= used;
      count -= used;
      uint8_t* to = out + written;
      const size_t back = literal ? kWindowSize : Distance(position, field);
      const uint8_t* from = to - back;
      if (back >= kLongestCopy) {
        std::memcpy(to, from, kLongestCopy);
        to[0] = literal ? field : to[0];
      } else {
        for (size_t i = 0; i < length; ++i) to[i] = from[i];
      }
      written += length;
      position = static_cast<uint8_t>(position + length);
    }
  }
};

}  // namespace

size_t LzssMaxOutput(size_t inputBytes) { return (inputBytes * 8 / kCopyBits + 1) * kLongestCopy; }

size_t LzssDecode(std::string_view input, uint8_t* out, size_t capacity) {
  Decoder decoder(input, out, capacity);
  while (decoder.written < kWindowSize) {
    if (!decoder.CarefulToken()) return decoder.written;
  }
  decoder.FastTokens();
  while (decoder.CarefulToken()) {
  }
  return decoder.written;
}

std::string LzssDecodeToString(std::string_view input, size_t capacity) {
  std::string out(std::min(capacity, LzssMaxOutput(input.size())), '\0');
  out.resize(LzssDecode(input, reinterpret_cast<uint8_t*>(out.data()), out.size()));
  return out;
}

}  // namespace velmora
