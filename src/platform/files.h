// All file access of the engine. Names are engine names: Shift-JIS bytes,
// relative to the game folder or absolute, with `\` or `/` as separators.
// Each component is matched case-insensitively against the folder's entries,
// and a Shift-JIS name is tried as UTF-8 first, then as raw bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::platform {

// The host path of an existing file or folder, or nothing.
std::optional<std::string> ResolveExisting(std::string_view name);
// The host path at which a file of this name is (or would be) written: an
// existing entry keeps its spelling, a new last component is stored as UTF-8.
std::optional<std::string> ResolveForWriting(std::string_view name);

bool FileExists(std::string_view name);
std::optional<int64_t> FileSize(std::string_view name);
// The whole file, or nothing when it does not exist or cannot be read.
// `spareCapacity` more bytes are reserved, for a caller that appends to it.
std::optional<std::string> ReadWholeFile(std::string_view name, size_t spareCapacity = 0);
// Writes to a temporary name in the same folder and renames it over the old
// file, so the file is replaced whole or not at all.
bool WriteFileAtomically(std::string_view name, std::string_view bytes);
// Appends bytes (for logs); a failure is silent for the caller to ignore.
bool AppendToFile(std::string_view name, std::string_view bytes);
// Deletes a file; false when there was none or it could not be deleted.
bool RemoveFile(std::string_view name);

// Host-path helpers for the command line and start-up.
bool ChangeWorkingDirectory(const std::string& hostPath);
std::string CurrentWorkingDirectory();
std::string ExecutableFolder();
std::string TemporaryFolder();
// Forgets the cached folder listings (after the engine wrote files itself).
void ForgetFolderListings();

}  // namespace velmora::platform
