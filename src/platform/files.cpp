/*
 * Turns engine names into host paths and does the file work on them. Resolve splits a name into
 * components, and FindEntry matches each one against its folder's listing, which ListFolder keeps
 * in a cache shared by the whole file. The functions that read, write or remove a named file first
 * go through ResolveExisting or ResolveForWriting, then call the system with the path they get.
 * Listings are keyed by path, relative ones included, so they hold only for the current working
 * directory.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/byte_text.h"
#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

// Folder listings by host path, read on first use and read again when a name
// is not found and the folder has changed since.
struct Listing {
  std::vector<std::string> entries;
  // Stays zero when the folder could not be examined.
  timespec modified{};
};

std::unordered_map<std::string, Listing>& Listings() {
  static std::unordered_map<std::string, Listing> listings;
  return listings;
}

timespec ModificationTime(const std::string& folder) {
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 ? info.st_mtim : timespec{};
}

// Without `fresh` a cached listing is returned with no system call; with it, the folder is read
// again only if its modification time differs from the stored one. The reference lasts until that
// listing is replaced or the cache is cleared.
const std::vector<std::string>& ListFolder(const std::string& folder, bool fresh) {
  auto& listings = Listings();
  auto found = listings.find(folder);
  // Taken before the entries are read, so a change during the reading leaves an older time in the
  // cache and the next fresh call can notice it.
  const timespec modified = found == listings.end() || fresh ? ModificationTime(folder) : timespec{};
  if (found != listings.end() &&
      (!fresh || (found->second.modified.tv_sec == modified.tv_sec && found->second.modified.tv_nsec == modified.tv_nsec))) {
    return found->second.entries;
  }
  // A folder that cannot be opened is cached with no entries, so lookups in it simply find
  // nothing.
  Listing listing{{}, modified};
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) listing.entries.emplace_back(entry->d_name);
    closedir(dir);
  }
  return (listings[folder] = std::move(listing)).entries;
}

// The second byte of a two-byte Shift-JIS character may be 0x5C (`\`) or an
// ASCII letter, and is then neither a separator nor a letter.
constexpr bool IsShiftJisLead(char c) { return IsSjisLead(static_cast<unsigned char>(c)); }

// A name as it may be stored on disk: converted to UTF-8, or the raw
// Shift-JIS bytes.
struct Spelling {
  std::string text;
  bool shiftJis = false;
};

// Leaves out a leading ".", so "." and "data" give "data" rather than "./data"; the root's slash
// is not doubled.
std::string Join(const std::string& folder, std::string_view name) {
  if (folder == ".") return std::string(name);
  if (folder.ends_with('/')) return folder + std::string(name);
  return folder + "/" + std::string(name);
}

// The spellings a Shift-JIS component may have on disk, best first.
std::vector<Spelling> Spellings(std::string_view sjis) {
  std::vector<Spelling> spellings;
  const std::string utf8 = SjisToUtf8(sjis);
  // The bytes are U+FFFD in UTF-8, the mark of a failed conversion; such a name is kept only in
  // its raw form.
  if (utf8.find("\xEF\xBF\xBD") == std::string::npos) spellings.push_back({utf8, false});
  // A plain ASCII name converts to itself and gets one spelling. The list is never empty, which
  // Resolve relies on when it takes the first.
  if (spellings.empty() || spellings[0].text != sjis) spellings.push_back({std::string(sjis), true});
  return spellings;
}

// Exact matches in all spellings come before any that ignore case, so with both "Data" and "data"
// in a folder each name finds its own entry. Only when the cached listing has no match does the
// second round check the folder for changes.
std::optional<std::string> FindEntry(const std::string& folder, const std::vector<Spelling>& spellings) {
  for (bool fresh : {false, true}) {
    const std::vector<std::string>& entries = ListFolder(folder, fresh);
    for (const Spelling& spelling : spellings) {
      for (const std::string& entry : entries) {
        if (entry == spelling.text) return entry;
      }
    }
    for (const Spelling& spelling : spellings) {
      for (const std::string& entry : entries) {
        if (SameIgnoringAsciiCase(spelling.text, entry, spelling.shiftJis)) return entry;
      }
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> SplitComponents(std::string_view name) {
  std::vector<std::string_view> components;
  size_t start = 0;
  // Runs one step past the last byte so that the final component is closed like the others.
  for (size_t i = 0; i <= name.size(); ++i) {
    // A `/` never ends a two-byte character; taking it as a separator keeps
    // UTF-8 host paths whole.
    if (i + 1 < name.size() && IsShiftJisLead(name[i]) && name[i + 1] != '/') {
      // Together with the loop's own step this passes both bytes, so the 5C in the pair 83 5C does
      // not split the name.
      ++i;
      continue;
    }
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      // Empty components vanish: "a//b" and "a/b/" both give "a" and "b".
      if (i > start) components.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return components;
}

// Resolves every component; the last one may be missing when `forWriting`.
std::optional<std::string> Resolve(std::string_view name, bool forWriting) {
  if (name.empty()) return std::nullopt;
  // With entries "data" and "bg.png" on disk, `Data\BG.PNG` starts at ".", becomes "data", then
  // "data/bg.png".
  std::string path = (name[0] == '/' || name[0] == '\\') ? "/" : ".";
  const std::vector<std::string_view> components = SplitComponents(name);
  if (components.empty()) return path;
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string_view component = components[i];
    if (component == "." || component == "..") {
      path = Join(path, component);
      continue;
    }
    const std::vector<Spelling> spellings = Spellings(component);
    if (const auto entry = FindEntry(path, spellings)) {
      path = Join(path, *entry);
    } else if (forWriting && i + 1 == components.size()) {
      // Only the last component may be new; a missing folder on the way fails the whole name, and
      // none is created here.
      path = Join(path, spellings[0].text);
    } else {
      return std::nullopt;
    }
  }
  return path;
}

}  // namespace

std::optional<std::string> ResolveExisting(std::string_view name) {
  auto path = Resolve(name, false);
  struct stat info {};
  // A match may come from a cached listing whose entry has since been deleted, so the path is
  // checked on disk as well.
  if (!path || stat(path->c_str(), &info) != 0) return std::nullopt;
  return path;
}

std::optional<std::string> ResolveForWriting(std::string_view name) { return Resolve(name, true); }

bool FileExists(std::string_view name) {
  const auto path = ResolveExisting(name);
  struct stat info {};
  // Folders resolve too, but only regular files count here.
  return path && stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<int64_t> FileSize(std::string_view name) {
  const auto path = ResolveExisting(name);
  struct stat info {};
  if (!path || stat(path->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<int64_t>(info.st_size);
}

std::optional<std::string> ReadWholeFile(std::string_view name, size_t spareCapacity) {
  const auto path = ResolveExisting(name);
  if (!path) return std::nullopt;
  const int fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string bytes;
  bool ok = fstat(fd, &info) == 0;
  // One buffer of the file's size, filled by as few reads as the system allows.
  if (ok) {
    const auto size = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
    // Reserving before the resize lets the caller append `spareCapacity` bytes without the buffer
    // being moved.
    bytes.reserve(size + spareCapacity);
    bytes.resize(size);
  }
  size_t filled = 0;
  while (ok && filled < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    // A read interrupted by a signal is simply repeated; zero means the end of the file and stops
    // the loop without an error.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);  // the file may have shrunk while it was read
  close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(std::string_view name, std::string_view bytes) {
  const auto path = ResolveForWriting(name);
  if (!path) return false;
  // The same folder means the same file system, which rename needs to replace the target in one
  // step.
  const std::string temporary = *path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  // An empty view may hold no pointer at all, which fwrite must not be given.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fflush hands the buffered bytes to the system before fsync asks for them to reach the disk.
  // Each call stands left of `ok`, so the file is closed even after an earlier failure.
  ok = std::fflush(file) == 0 && ok;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path->c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool AppendToFile(std::string_view name, std::string_view bytes) {
  const auto path = ResolveForWriting(name);
  if (!path) return false;
  std::FILE* file = std::fopen(path->c_str(), "ab");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing comes first in the condition so that it happens even when the write fell short.
  return std::fclose(file) == 0 && written;
}

bool RemoveFile(std::string_view name) {
  const auto path = ResolveExisting(name);
  return path && std::remove(path->c_str()) == 0;
}

bool ChangeWorkingDirectory(const std::string& hostPath) {
  // Keys such as "." and "data" would mean other folders after the change.
  ForgetFolderListings();
  return chdir(hostPath.c_str()) == 0;
}

std::string CurrentWorkingDirectory() {
  std::vector<char> buffer(4096);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  return buffer.data();
}

std::string ExecutableFolder() {
  std::vector<char> buffer(4096);
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return ".";
  std::string path(buffer.data(), static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  // "/opt/game/run" gives "/opt/game"; for a program directly in the root the slash itself is
  // kept.
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR is treated like an unset one.
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

void ForgetFolderListings() { Listings().clear(); }

}  // namespace velmora::platform
