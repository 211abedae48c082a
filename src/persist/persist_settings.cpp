/*
 * Joins directory and file name with a backslash, or gives the bare name when no directory is set.
 */
#include "persist/persist_settings.h"

namespace velmora {

ByteString InSaveDirectory(const PersistSettings& settings, std::string_view file) {
  if (settings.saveDirectory.empty()) return ByteString(file);
  return Format("%s\\%s", settings.saveDirectory, ByteString(file));
}

}  // namespace velmora
