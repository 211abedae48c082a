/*
 * Keeps the read-flag bitmap across runs as raw bytes without a header, sized by the script and
 * not by the file.
 */
#include "persist/read_flags.h"

#include <algorithm>

#include "platform/files.h"
#include "startup/engine_state.h"

namespace velmora {

void LoadReadFlags(EngineState& state) {
  std::vector<uint8_t>& bits = state.readFlags.bits;
  // A script of 20 bytes gets 2 bytes of flags, for offsets 0 to 15; the zeros leave unread
  // whatever a short file lacks.
  bits.assign(static_cast<size_t>(state.script.length / 8), 0);
  const auto file = platform::ReadWholeFile(InSaveDirectory(state.persist, kReadFlagFile));
  if (!file) return;
  // A longer file is read only as far as the bitmap reaches.
  const size_t count = std::min(bits.size(), file->size());
  std::copy_n(file->begin(), count, bits.begin());
}

void SaveReadFlags(const EngineState& state) {
  const std::vector<uint8_t>& bits = state.readFlags.bits;
  if (bits.empty()) return;
  platform::WriteFileAtomically(InSaveDirectory(state.persist, kReadFlagFile),
                                std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size()));
}

}  // namespace velmora
