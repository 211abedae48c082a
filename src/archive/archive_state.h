// The archive settings of the script and the in-memory directories.
#pragma once

#include <cstdint>
#include <vector>

#include "archive/vl2_directory.h"
#include "archive/vla_index.h"
#include "startup/byte_string.h"

namespace velmora {

// `arc` registrations (and the picture plug-ins' `spi` ones) are limited.
constexpr size_t kMaxArchiveRegistrations = 50;
constexpr size_t kMaxArchiveFolderLength = 255;

struct ArchiveState {
  bool vlaEnabled = false;        // `vla`, `vl2` or `vl3`
  bool oneByteVlaPrefix = false;  // `vl2`
  bool twoByteVlaPrefix = false;  // `vl3`
  ByteString archiveFolder;       // `vladir`; empty: the game folder
  ByteString extraArchiveFolder;  // `addvladir`
  VlaIndex vlaIndex;

  bool vl2InUse = false;  // "00.vl2" was found by a reset
  Vl2Directory vl2Directory;

  // "archive|plug-in", lower-cased, in registration order.
  std::vector<ByteString> arcRegistrations;

  uint32_t VlaPrefixBytes() const { return (oneByteVlaPrefix ? 1u : 0u) + (twoByteVlaPrefix ? 2u : 0u); }
};

}  // namespace velmora
