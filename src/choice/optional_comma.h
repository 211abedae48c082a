// Lists of arguments whose length the script decides.
#pragma once

#include "script/readers.h"

namespace velmora {

// Consumes a comma when one follows on the same line.
inline bool TakeComma(ScriptState& script) {
  if (SkipBlanks(script) != ',') return false;
  ++script.scriptPos;
  return true;
}

}  // namespace velmora
