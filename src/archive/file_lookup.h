// Where the engine's loaders find a file. The order is: a loose file on disk,
// then the VL2 archives (when "00.vl2" exists), then the VLA archives (when
// the script enabled them), and last a temporary copy extracted from a VLA
// archive or from an archive registered with `arc`.
//
// Names are Shift-JIS engine names; `/` and `\` both separate path elements.
// Loaders with rules of their own (pictures) call the pieces one by one;
// others call `LocateFile` and `ReadLocatedFile`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;
struct Surface;

// Compression type of a VLA entry as stored in its directory. Other values
// are kept as found; readers treat them like LZSS.
constexpr uint8_t kStored = 0;
constexpr uint8_t kSpbPicture = 1;
constexpr uint8_t kLzss = 2;

// A hit of `FindVlaEntry`.
struct VlaEntry {
  ByteString archivePath;  // "arc.vla", "arc3.vla", "data\arc.vla" …
  uint8_t compression = kStored;
  uint32_t absoluteOffset = 0;  // data-area offset + the entry's offset
  uint32_t prefixBytes = 0;     // skipped bytes at the start of every VLA archive
  uint32_t storedSize = 0;      // bytes the entry occupies in the archive
  uint32_t unpackedSize = 0;    // bytes after decompression

  // Where the entry's bytes start in the archive file.
  uint64_t FilePosition() const { return uint64_t{prefixBytes} + absoluteOffset; }
};

// A hit of `FindVl2Entry`: `size` stored bytes at `offset` of the archive.
struct Vl2Entry {
  ByteString archivePath;  // "00.vl2" … "99.vl2"
  uint32_t offset = 0;
  uint32_t size = 0;
};

// Whether the lookup order asks the VL2 and the VLA archives at all.
bool Vl2InUse(const EngineState& state);
bool VlaEnabled(const EngineState& state);

// The first entry of that name in the VLA archives (earlier archives win),
// through the index once it is built, by scanning the directories before.
std::optional<VlaEntry> FindVlaEntry(const EngineState& state, std::string_view name);
// The entry of that name in the VL2 directory (later archives win). Nothing
// when VL2 archives are not in use.
std::optional<Vl2Entry> FindVl2Entry(const EngineState& state, std::string_view name);

// The bytes of a VL2 entry (fewer when the archive ends early); nothing when
// the archive cannot be opened.
std::optional<std::string> ReadVl2Entry(const Vl2Entry& entry);
// The `storedSize` bytes of a VLA entry as they are in the archive (fewer
// when the archive ends early), e.g. for an SPB or plug-in decoder.
std::optional<std::string> ReadVlaStoredBytes(const VlaEntry& entry);
// The unpacked bytes of a VLA entry: stored entries give `unpackedSize`
// bytes; LZSS entries (any type but 0 and 1) are decoded from at most
// `storedSize` bytes into at most `unpackedSize` + `slack` bytes (a BMP
// entry is decoded with a slack of 20). Nothing for SPB entries or when the
// archive cannot be opened.
std::optional<std::string> ReadVlaEntry(const VlaEntry& entry, uint32_t slack = 0);
// Decodes an SPB entry into a new 24-bit surface; false when the archive
// cannot be opened or the stream's size is not a surface the engine allows.
bool DecodeVlaSpbEntry(const VlaEntry& entry, Surface& surface);

// Steps 1 to 3 of the lookup order, for loaders without rules of their own.
struct FileLocation {
  enum class Kind { Missing, Disk, Vl2, Vla };
  Kind kind = Kind::Missing;
  Vl2Entry vl2;  // when kind is Vl2
  VlaEntry vla;  // when kind is Vla
};
FileLocation LocateFile(const EngineState& state, std::string_view name);
// The file's bytes from where `LocateFile` found it (VLA entries unpacked
// with `ReadVlaEntry`); nothing for Missing, SPB entries and unreadable files.
std::optional<std::string> ReadLocatedFile(std::string_view name, const FileLocation& location);

// Step 4: makes a temporary copy in the temporary folder, named by the last
// path element of the name, from a VLA archive or an archive registered with
// `arc`. On success `name` becomes the copy's path and the result is true;
// the caller deletes the copy when it has read it. False when no archive
// holds the name. Fatal errors: VL2 archives in use ("VL2は…"); a VLA entry
// that cannot be copied, an SPB entry, or a name whose copy would not land
// inside the temporary folder ("%sが開けませんでした。").
bool ExtractToTempFile(EngineState& state, ByteString& name);

}  // namespace velmora
