/*
 * Turns integers and strings into flat bytes and back; nothing marks a field's type, so reads must
 * follow the order of the writes.
 */
#include "persist/persist_bytes.h"

namespace velmora {

bool PersistWriter::AppendInt(int32_t value) {
  // At 204795 bytes an integer still fits, giving 204799; at 204796 it is refused.
  if (bytes_.size() + 4 >= kPersistBufferBytes) return false;
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<char>((bits >> shift) & 0xFF));
  return true;
}

bool PersistWriter::AppendString(std::string_view text) {
  if (bytes_.size() + text.size() + 1 >= kPersistBufferBytes) return false;
  bytes_.append(text);
  bytes_.push_back('\0');
  return true;
}

int32_t PersistReader::ReadInt() {
  uint32_t bits = 0;
  for (int shift = 0; shift < 32 && pos_ < bytes_.size(); shift += 8) {
    bits |= uint32_t{static_cast<unsigned char>(bytes_[pos_++])} << shift;
  }
  return static_cast<int32_t>(bits);
}

ByteString PersistReader::ReadString(size_t maxBytes) {
  // Without a NUL, find gives npos and the minimum turns it into the file's end; pos_ never passes
  // the size, so substr cannot throw.
  const size_t end = std::min(bytes_.find('\0', pos_), bytes_.size());
  ByteString text(bytes_.substr(pos_, std::min(end - pos_, maxBytes)));
  pos_ = std::min(end + 1, bytes_.size());
  return text;
}

}  // namespace velmora
