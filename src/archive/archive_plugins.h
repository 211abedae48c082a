// Archives registered with `arc`: "archive|plug-in". The plug-in name
// "vlunarc.dll" selects the built-in unarchiver format; any other names an
// outside library ("x.dll", loaded as "x.so") with these two entry points:
//
//   int32_t GetFileInfo(const char* archive, int32_t zero, const char* name,
//                       uint32_t flags /* 128 */, void* info);
//       0 when the archive holds `name` (`\` separators); the entry's
//       position is then the 32-bit value at byte 8 of `info`, and must not
//       be 0. `info` has room for 1024 bytes.
//   int32_t GetFile(const char* archive, int32_t position, char* folder,
//                   uint32_t flags /* 0 */, void* progress /* null */,
//                   int32_t data /* 0 */);
//       0 when the entry has been written into `folder` (the temporary
//       folder, ending with '/') under its own name.
//
// Both receive host paths.
#pragma once

#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

// Adds one registration, lower-cased. The 51st is a fatal error.
void RegisterArchive(EngineState& state, ByteString registration);

// Tries the registrations in order; true when one made the temporary copy,
// and `name` is then the copy's path.
bool ExtractFromRegisteredArchives(const EngineState& state, ByteString& name);

}  // namespace velmora
