// Settings of saving and of the files kept across runs, as the define block
// configures them.
#pragma once

#include <cstdint>
#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

constexpr size_t kMaxSaveDirectoryBytes = 255;

struct PersistSettings {
  ByteString saveDirectory;  // empty: the working directory; no trailing `\`
  bool autosaveOff = false;
  int32_t saveSlotCount = 9;
  ByteString saveMenuTitle = Sjis("＜セーブ＞");
  ByteString loadMenuTitle = Sjis("＜ロード＞");
  ByteString slotWord = Sjis("しおり");
  bool loadGosub = false;  // the label below is called after every load
  ByteString loadGosubLabel;

  bool globalSaving = false;  // `globalon`: the global variables are written
  bool fileLogging = false;
  bool labelLogging = false;
};

// A file of the save directory (or of the working directory without one).
ByteString InSaveDirectory(const PersistSettings& settings, std::string_view file);

}  // namespace velmora
