// Reading the bytes of a sound: a whole file, or a stretch of one (an entry
// inside an archive, played where it lies).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// `length` bytes at `offset` of the file named by the engine name (fewer when
// the file ends first); offset 0 and length 0 mean the whole file. Nothing
// when the file cannot be opened.
std::optional<std::string> ReadSoundBytes(std::string_view engineName, uint64_t offset, uint64_t length);

}  // namespace velmora::platform
