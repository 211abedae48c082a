/*
 * Reads a whole file, or measures it by seeking to its end and reads the stretch that fits.
 */
#include "platform/audio/sound_file.h"

#include <fstream>

#include "platform/files.h"

namespace velmora::platform {

std::optional<std::string> ReadSoundBytes(std::string_view engineName, uint64_t offset, uint64_t length) {
  if (offset == 0 && length == 0) return ReadWholeFile(engineName);
  const auto hostPath = ResolveExisting(engineName);
  if (!hostPath) return std::nullopt;
  std::ifstream in(*hostPath, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const uint64_t size = static_cast<uint64_t>(in.tellg());
  // An offset at or past the end gives an empty string, not nullopt, and `size - offset` below
  // cannot wrap. At offset 90 of 100 bytes, a length of 20 becomes 10.
  if (offset >= size) return std::string{};
  const uint64_t taken = std::min(length, size - offset);
  std::string bytes(static_cast<size_t>(taken), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(bytes.data(), static_cast<std::streamsize>(taken));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

}  // namespace velmora::platform
