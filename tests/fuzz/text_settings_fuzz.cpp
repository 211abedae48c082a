// Fuzz target: arbitrary bytes as an INI file, a registry file and a CSV
// file, looked up and read field by field as the utility commands do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "interp/csv_file.h"
#include "platform/ini_file.h"
#include "platform/registry_file.h"
#include "startup/fatal_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  velmora::platform::FindIniValue(bytes, "section", "key");
  velmora::platform::FindRegistryValue(bytes, "Software\\Velmora", "value");
  velmora::platform::FindRegistryValue(bytes, "Software\\Velmora", "");
  velmora::CsvFile csv;
  csv.bytes.assign(bytes);
  try {
    for (bool numeric = false; !csv.endReached; numeric = !numeric) velmora::ReadCsvField(csv, numeric);
  } catch (const velmora::FatalError&) {
    // An over-long field is the engine's own error report.
  }
  return 0;
}
