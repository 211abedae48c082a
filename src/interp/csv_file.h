// The one CSV data file a script may have open, for `csvopen` … `csvclose`.
#pragma once

#include <cstddef>
#include <string>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

struct CsvFile {
  ByteString name;  // empty: no file open; an extracted file: its temporary copy
  bool readMode = false;
  bool scrambled = false;  // every byte XORed with the scrambled script's key
  bool firstRecord = false;
  bool extracted = false;  // a copy out of an archive, deleted on close
  // Read mode: the whole file and the read position. Write mode: the records
  // written so far, put on disk whole when the file is closed.
  std::string bytes;
  size_t readPos = 0;
  bool endReached = false;  // a read ran into the end of the file
};

// One field from the read position up to the end of the file, LF or ",". A
// numeric field drops blanks and CR wherever they are; a string field drops
// CR only and keeps two-byte characters whole. A field of more than 8,190
// bytes is fatal.
ByteString ReadCsvField(CsvFile& csv, bool numeric);

// Closes the open CSV file, if any: a written one is stored whole, an
// extracted copy is deleted. Used by `csvclose`, the game reset and shutdown.
void CloseCsvFile(EngineState& state);

}  // namespace velmora
