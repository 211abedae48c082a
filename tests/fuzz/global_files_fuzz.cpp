// Fuzz target: arbitrary bytes as each of the files kept across runs — the
// global variables, the environment and a log — read as the engine reads
// them at start.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persist/environment_file.h"
#include "persist/global_variables.h"
#include "persist/log_files.h"
#include "script/log_set.h"
#include "values/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static velmora::VariableState vars;
  vars.globalBorder = size > 0 ? 4096 - data[0] * 16 : 200;
  velmora::ParseGlobalVariables(bytes, vars);
  velmora::ParseEnvironment(bytes);
  velmora::LogSet log;
  velmora::ParseLog(bytes, log);
  velmora::ComposeLog(log);
  return 0;
}
