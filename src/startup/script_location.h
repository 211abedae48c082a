// Where a script position stands: the file and line an error report names.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct ScriptState;

struct ScriptLocation {
  ByteString fileName;  // "3.txt", "03.txt", or the scrambled file's name
  int line = 1;         // 1-based
  int fileNumber = 0;   // of the numbered files; 0 for a scrambled script
};

ScriptLocation LocateScriptPosition(const ScriptState& script, int32_t position);

// The full error report: the message, the location line and the lines
// before the error with their markers.
ByteString ComposeErrorReport(const ScriptState& script, const ByteString& message);

}  // namespace velmora
