// The encoding of the files kept across runs: an integer is 4 bytes,
// little-endian, signed; a string is its bytes and one NUL; no header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

// Global variables and the environment are composed in a buffer of this
// size before they are written.
constexpr size_t kPersistBufferBytes = 204800;

class PersistWriter {
 public:
  // False, and nothing appended, when the field would take the buffer to
  // its size or beyond.
  bool AppendInt(int32_t value);
  bool AppendString(std::string_view text);
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads a damaged or short file without complaint: an integer past the end
// is 0 (bytes that are there fill it from the low end), a string ends at its
// NUL or at the end of the file.
class PersistReader {
 public:
  explicit PersistReader(std::string_view bytes) : bytes_(bytes) {}
  int32_t ReadInt();
  // At most `maxBytes` of the string are kept; the rest is passed over.
  ByteString ReadString(size_t maxBytes = SIZE_MAX);

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace velmora
