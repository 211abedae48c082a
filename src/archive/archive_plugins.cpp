/*
 * Keeps the `arc` registrations and, when a file is wanted, goes through them in order until one
 * has written a temporary copy. The plug-in half of a registration chooses between the built-in
 * extractor and an outside library called through two C functions. On success the caller's `name`
 * is replaced by the path of the copy.
 */
#include "archive/archive_plugins.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "archive/archive_names.h"
#include "archive/temp_copy.h"
#include "platform/files.h"
#include "platform/shared_library.h"
#include "startup/engine_state.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

constexpr std::string_view kBuiltinPlugin = "vlunarc.dll";
constexpr uint32_t kFileInfoFlags = 128;
constexpr size_t kFileInfoRecordSize = 1024;
constexpr size_t kPositionField = 8;

using GetFileInfoFunction = int32_t (*)(const char*, int32_t, const char*, uint32_t, void*);
using GetFileFunction = int32_t (*)(const char*, int32_t, char*, uint32_t, void*, int32_t);

std::string HostPathOf(std::string_view name) {
  // When nothing resolves, the name is passed on unchanged and the plug-in's own result decides.
  const auto path = platform::ResolveExisting(name);
  return path ? *path : std::string(name);
}

// Asks an outside plug-in for the entry; true when it wrote the copy, and
// `name` is then the copy's path.
bool ExtractThroughPlugin(const EngineState& state, std::string_view archive, std::string_view plugin,
                          ByteString& name) {
  const platform::SharedLibrary* library = platform::OpenSharedLibrary(plugin);
  if (library == nullptr) return false;
  const auto getFileInfo = reinterpret_cast<GetFileInfoFunction>(library->FindSymbol("GetFileInfo"));
  const auto getFile = reinterpret_cast<GetFileFunction>(library->FindSymbol("GetFile"));
  if (getFileInfo == nullptr || getFile == nullptr) return false;

  const std::string archivePath = HostPathOf(archive);
  std::array<unsigned char, kFileInfoRecordSize> info{};
  if (getFileInfo(archivePath.c_str(), 0, name.c_str(), kFileInfoFlags, info.data()) != 0) return false;
  int32_t position = 0;
  // Takes bytes 8 to 11 in the host's byte order; `memcpy` avoids any alignment demand on the byte
  // buffer. The buffer starts zeroed, so a field the plug-in leaves alone reads as 0 and counts as
  // a miss.
  std::memcpy(&position, info.data() + kPositionField, sizeof position);
  if (position == 0) return false;

  // The plug-in is told only the folder and does not report a file name, so the path worked out
  // here must match the name it writes under. `name` is replaced only after success, which lets
  // the next registration still search for the original entry.
  ByteString copyPath = TempCopyPath(state, name);
  ByteString folder = TempFolderPath(state);
  if (getFile(archivePath.c_str(), position, folder.data(), 0, nullptr, 0) != 0) return false;
  name = std::move(copyPath);
  return true;
}

}  // namespace

void RegisterArchive(EngineState& state, ByteString registration) {
  std::vector<ByteString>& registrations = state.archive.arcRegistrations;
  if (registrations.size() >= kMaxArchiveRegistrations) Fail("エラー", "SPI設定が多すぎます。");
  // Lower-casing the whole text lets the later test against `vlunarc.dll` be a plain comparison,
  // whatever case the script used.
  LowerInPlace(registration);
  registrations.push_back(std::move(registration));
}

bool ExtractFromRegisteredArchives(const EngineState& state, ByteString& name) {
  for (const ByteString& registration : state.archive.arcRegistrations) {
    const size_t bar = registration.find('|');
    // `a.arc|bin\vlunarc.dll` gives the archive `a.arc` and, by its last element, the built-in
    // format. Without a `|` the whole text is the archive and the plug-in name is empty.
    const std::string_view archive = std::string_view(registration).substr(0, bar);
    const std::string_view plugin =
        bar == ByteString::npos ? std::string_view() : std::string_view(registration).substr(bar + 1);
    if (LastPathElement(plugin) == kBuiltinPlugin) {
      if (ExtractFromBuiltinArchive(state, archive, name)) {
        name = TempCopyPath(state, NormaliseArchiveName(name));
        return true;
      }
      // A miss in the built-in format moves on to the next registration; `vlunarc.dll` is not
      // loaded as a library.
      continue;
    }
    if (ExtractThroughPlugin(state, archive, plugin, name)) return true;
  }
  return false;
}

}  // namespace velmora
