// The script buffer: the whole script in one NUL-terminated byte buffer, and
// the position at which execution stands.
#pragma once

#include <array>
#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

constexpr int kScriptFileCount = 100;
// Slack after the script: the exec area sits in it, and readers that look a
// byte or two ahead stay inside the buffer.
constexpr int kScriptSlack = 2048;
constexpr int kExecAreaGap = 512;

struct ScriptState {
  ByteString buffer;  // script bytes, then zeros up to the slack's end
  int32_t scriptPos = 0;
  int32_t length = 0;          // offset of the terminating NUL
  int32_t execAreaOffset = 0;  // length + 512
  // For numbered text file k: the offset just after its bytes.
  std::array<int32_t, kScriptFileCount> fileEnds{};
  bool textFileScript = false;
  ByteString scrambledFileName;  // set when the script came from a scrambled file
  int readerNesting = 0;         // value readers active inside one another (see ReaderNesting)

  char At(int32_t pos) const { return buffer[static_cast<size_t>(pos)]; }
  char Here() const { return buffer[static_cast<size_t>(scriptPos)]; }
  unsigned char HereByte() const { return static_cast<unsigned char>(Here()); }
  const char* HerePtr() const { return buffer.data() + scriptPos; }
};

}  // namespace velmora
