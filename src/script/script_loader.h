#pragma once

#include <string>

namespace velmora {

struct EngineState;

// Reads the whole script into the script buffer and applies its header.
void LoadScript(EngineState& state);
// The same from bytes in memory, as if read from a file: with `textFile` they
// are the numbered text file 0.txt (read in text mode, no other numbered file
// exists); otherwise they are the bytes of a scrambled file, already
// unscrambled. Lets tools, fuzz targets and benchmarks feed a buffer.
void LoadScriptBytes(EngineState& state, std::string bytes, bool textFile);
// Drops the script buffer at the end of an initialisation cycle.
void FreeScript(EngineState& state);

}  // namespace velmora
