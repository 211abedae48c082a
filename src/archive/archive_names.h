// Names inside archives: normalisation, the archive file names, and the last
// path element a temporary copy is named by. All names are Shift-JIS bytes.
#pragma once

#include <optional>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

// Every `/` becomes `\` and every A-Z byte is lower-cased, at every position,
// also where the byte is the second byte of a two-byte character: stored VLA
// names were normalised byte by byte in the same way.
ByteString NormaliseArchiveName(std::string_view name);
// The same into `out`, reusing its buffer.
void NormaliseArchiveNameInto(std::string_view name, ByteString& out);
// A-Z lower-cased only, at most the first 255 bytes: the key of a VL2 lookup.
ByteString Vl2LookupKey(std::string_view name);

// "arc.vla" / "arc3.vla", or "folder\arc.vla" / "folder\arc3.vla".
ByteString VlaArchivePath(std::string_view folder, int number);
// "00.vl2" … "99.vl2".
ByteString Vl2ArchivePath(int number);

// The part after the last `\` or `/`. Two-byte characters are taken whole,
// so a second byte that happens to be 0x5C separates nothing.
std::string_view LastPathElement(std::string_view name);
// The element a temporary copy of `name` may be written under: nothing when
// it is empty, is or holds "..", or still holds a separator, so the copy
// cannot land outside the temporary folder.
std::optional<std::string_view> SafeCopyName(std::string_view name);

}  // namespace velmora
