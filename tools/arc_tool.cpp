/*
 * Lists, extracts and creates archives from the command line. The options are parsed once for all
 * three actions, which then check the number of paths themselves and report a wrong count as a
 * usage error. List and extract share one opening step and carry on with the entries before any
 * damage, but still return a failure code. Create gathers and names the files, packs them in
 * memory and writes the archive as its last step, so an earlier failure leaves an existing archive
 * untouched.
 */
#include "arc_tool.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "arc_formats.h"
#include "archive/archive_names.h"
#include "archive/file_lookup.h"
#include "archive/lzss_encoder.h"
#include "platform/text_encoding.h"
#include "tool_files.h"

namespace velmora::tool {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: velmora-tool arc list [--format vla|vl2|unarc] [--prefix N] ARCHIVE\n"
    "       velmora-tool arc extract [--format vla|vl2|unarc] [--prefix N] ARCHIVE OUTDIR\n"
    "       velmora-tool arc create --format vla|vl2 [--compress none|lzss] [--prefix N] ARCHIVE FILES...\n"
    "The format follows the extension (.vla, .vl2, else unarc) unless given. --prefix is the\n"
    "number of bytes before a VLA directory: 0 for `vla`, 1 for `vl2`, 2 for `vl3`, 3 for both.\n"
    "create stores the paths of FILES (folders: every file in them) as entry names; VLA names\n"
    "are lower-cased, as the engine looks them up.\n";

// The loaders of these read VLA entries as they are stored, so they are never compressed.
const std::set<std::string> kReadAsStored = {"jpg", "jpeg", "png", "spb", "wav", "ogg", "mp3", "mid", "midi", "lua"};

// The first path is the archive for every action. An empty format lets list and extract go by the
// extension, while create refuses it.
struct Options {
  std::optional<ArchiveFormat> format;
  bool compress = false;
  uint32_t prefixBytes = 0;
  std::vector<std::string> paths;
};

std::optional<Options> ParseOptions(const ToolArgs& args) {
  Options options;
  // Starts at 1 because the first argument is the action.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that comes last has no value; it then falls through to the "--" branch and is
    // refused.
    const bool hasValue = i + 1 < args.size();
    if (arg == "--format" && hasValue) {
      options.format = ParseArchiveFormat(args[++i]);
      if (!options.format) return std::nullopt;
    } else if (arg == "--compress" && hasValue) {
      const std::string& value = args[++i];
      if (value != "none" && value != "lzss") return std::nullopt;
      options.compress = value == "lzss";
    } else if (arg == "--prefix" && hasValue) {
      const std::string& value = args[++i];
      // Exactly one digit from 0 to 3, so "12" and "4" are both usage errors.
      if (value.size() != 1 || value[0] < '0' || value[0] > '3') return std::nullopt;
      options.prefixBytes = static_cast<uint32_t>(value[0] - '0');
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      options.paths.push_back(arg);
    }
  }
  return options;
}

void Fail(const std::string& message) { std::fprintf(stderr, "velmora-tool arc: %s\n", message.c_str()); }
void Warn(const std::string& message) { std::fprintf(stderr, "velmora-tool arc: warning: %s\n", message.c_str()); }

// The caller owns `bytes` because the entries returned are views into it; it must stay alive and
// unchanged while they are used. Damage is reported here, but the contents are still returned so
// that the readable entries can be handled.
std::optional<ArchiveContents> Open(const Options& options, std::string& bytes) {
  const std::string& path = options.paths[0];
  auto read = ReadHostFile(path);
  if (!read) {
    Fail("cannot read " + path);
    return std::nullopt;
  }
  bytes = std::move(*read);
  ArchiveContents contents = ReadArchive(bytes, options.format.value_or(FormatOfPath(path)), options.prefixBytes);
  if (contents.damaged)
    Fail(path + ": the directory is damaged after " + std::to_string(contents.entries.size()) + " entries");
  return contents;
}

int List(const Options& options) {
  if (options.paths.size() != 1) return kExitUsage;
  std::string bytes;
  const auto contents = Open(options, bytes);
  if (!contents) return kExitFailed;
  for (const ArchiveEntry& entry : contents->entries) {
    std::printf("%s\t%s\t%u\t%u\n", platform::SjisToUtf8(entry.name).c_str(), CompressionName(entry.type),
                entry.storedSize, entry.unpackedSize);
  }
  // The entries before the damage have been printed, but scripts must still see a failure.
  return contents->damaged ? kExitFailed : kExitOk;
}

// The entry's place under the output folder, or nothing when its name would
// leave the folder.
std::optional<fs::path> OutputPath(const fs::path& folder, const std::string& sjisName) {
  // Converted before the separators are replaced: the second byte of a Shift-JIS character can be
  // 0x5C, the code of the backslash, and replacing it would break the character.
  std::string name = platform::SjisToUtf8(sjisName);
  std::replace(name.begin(), name.end(), '\\', '/');
  // Appending a rooted path would replace the output folder instead of extending it.
  if (name.empty() || name[0] == '/') return std::nullopt;
  fs::path path = folder;
  bool any = false;
  for (const fs::path& part : fs::path(name)) {
    // Refused wherever it stands, so even "a/../b" is not written.
    if (part == "..") return std::nullopt;
    if (part.empty() || part == ".") continue;
    path /= part;
    any = true;
  }
  // A name such as "." has no part left and would mean the output folder itself.
  if (!any) return std::nullopt;
  return path;
}

// Reports its own failure and returns false, so the caller can go on with the remaining entries.
bool ExtractEntry(const ArchiveEntry& entry, const fs::path& folder) {
  const std::string shown = platform::SjisToUtf8(entry.name);
  const auto path = OutputPath(folder, entry.name);
  if (!path) {
    Fail("refused to write " + shown + " outside the output folder");
    return false;
  }
  const auto unpacked = UnpackEntry(entry);
  if (!unpacked) {
    Fail(shown + ": the picture has no size a surface can have");
    return false;
  }
  std::error_code error;
  // With an error code, a failure is reported below instead of thrown. A folder that already
  // exists is no error.
  fs::create_directories(path->parent_path(), error);
  if (error || !WriteHostFile(path->string(), *unpacked)) {
    Fail("cannot write " + path->string());
    return false;
  }
  return true;
}

int Extract(const Options& options) {
  if (options.paths.size() != 2) return kExitUsage;
  std::string bytes;
  const auto contents = Open(options, bytes);
  if (!contents) return kExitFailed;
  // One failed entry or a damaged directory makes the whole run fail, though everything that can
  // be written is.
  bool failed = contents->damaged;
  for (const ArchiveEntry& entry : contents->entries) {
    if (!ExtractEntry(entry, options.paths[1])) failed = true;
  }
  return failed ? kExitFailed : kExitOk;
}

// The files named on the command line, folders expanded, in a stable order.
std::optional<std::vector<std::string>> InputFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
      std::vector<std::string> inside;
      for (const auto& item : fs::recursive_directory_iterator(path, error)) {
        // The generic form uses '/' on every host, which is what EntryName splits and replaces.
        if (item.is_regular_file()) inside.push_back(item.path().generic_string());
      }
      // Directory iteration has no defined order, so each folder's files are sorted. The order of
      // the arguments themselves is kept.
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else if (fs::is_regular_file(path, error)) {
      files.push_back(path);
    } else {
      Fail("cannot read " + path);
      return std::nullopt;
    }
  }
  return files;
}

// The entry name of a file: its path as given, in Shift-JIS with `\`.
std::optional<std::string> EntryName(const std::string& path) {
  // Leading "./" is dropped, so "./img/a.bmp" is stored as "img\a.bmp".
  std::string name = path;
  while (name.starts_with("./")) name.erase(0, 2);
  if (name.empty() || name[0] == '/') return std::nullopt;
  for (const fs::path& part : fs::path(name)) {
    if (part == "..") return std::nullopt;
  }
  std::string sjis = platform::Utf8ToSjis(name);
  // A character that Shift-JIS lacks does not survive the round trip, so the two names differ. The
  // check has to come before the separators change.
  if (platform::SjisToUtf8(sjis) != name) return std::nullopt;  // no Shift-JIS spelling
  // Works on the encoded bytes because the second byte of a Shift-JIS character is 0x40 or higher
  // and so cannot be mistaken for '/' (0x2F).
  std::replace(sjis.begin(), sjis.end(), '/', '\\');
  return sjis;
}

// A name without a dot gives an empty extension, which matches none of the special cases.
std::string Extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  for (char& c : extension) c = LowerAscii(c);
  return extension;
}

// BMP entries are always LZSS (the engine refuses stored ones); others are
// compressed where that is smaller and their loaders decode them.
void PackForVla(NewEntry& entry, bool compress) {
  // Taken before the data may be replaced by its packed form, since it must give the original
  // length.
  entry.unpackedSize = static_cast<uint32_t>(entry.data.size());
  const std::string extension = Extension(entry.name);
  if (!compress) {
    if (extension == "bmp") Warn(platform::SjisToUtf8(entry.name) + ": the engine loads BMP entries only compressed");
    return;
  }
  if (kReadAsStored.count(extension) != 0) return;
  std::string packed = LzssEncode(entry.data);
  // A tie stays stored: 100 bytes that pack to 100 are kept as they are, 99 would be used. A BMP
  // is packed even when it grows.
  if (extension == "bmp" || packed.size() < entry.data.size()) {
    entry.data = std::move(packed);
    entry.type = kLzss;
  }
}

int Create(const Options& options) {
  // The format must be spelled out here, as the extension is not consulted, and there is no writer
  // for the unarchiver format.
  if (options.paths.size() < 2 || !options.format || *options.format == ArchiveFormat::Unarc) return kExitUsage;
  const bool vla = *options.format == ArchiveFormat::Vla;
  const auto files = InputFiles({options.paths.begin() + 1, options.paths.end()});
  if (!files) return kExitFailed;
  std::vector<NewEntry> entries;
  std::set<std::string> names;
  for (const std::string& file : *files) {
    auto name = EntryName(file);
    if (!name) {
      Fail("cannot store " + file + " under its own name (absolute, \"..\", or no Shift-JIS spelling)");
      return kExitFailed;
    }
    // Done before the duplicate check, so two files whose names become equal this way are caught.
    if (vla) *name = NormaliseArchiveName(*name);
    // VL2 names are compared by their lookup key but stored as spelled.
    if (!names.insert(vla ? *name : Vl2LookupKey(*name)).second) {
      Fail("two files have the entry name " + platform::SjisToUtf8(*name));
      return kExitFailed;
    }
    auto data = ReadHostFile(file);
    if (!data) {
      Fail("cannot read " + file);
      return kExitFailed;
    }
    // Type and unpacked size start at 0. PackForVla fills in what VLA needs, and WriteVl2 reads
    // neither.
    NewEntry entry{std::move(*name), std::move(*data)};
    if (vla) PackForVla(entry, options.compress);
    entries.push_back(std::move(entry));
  }
  const auto archive = vla ? WriteVla(entries, options.prefixBytes) : WriteVl2(entries);
  if (!archive) {
    Fail("the files do not fit the format (too many, too large, or a name with a quote)");
    return kExitFailed;
  }
  if (!WriteHostFile(options.paths[0], *archive)) {
    Fail("cannot write " + options.paths[0]);
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int RunArcTool(const ToolArgs& args) {
  const auto options = args.empty() ? std::nullopt : ParseOptions(args);
  // Stays a usage error for a bad option, a missing path or an unknown action. The actions return
  // the same code for a wrong number of paths, so the help text is printed in one place.
  int result = kExitUsage;
  if (options && !options->paths.empty()) {
    if (args[0] == "list")
      result = List(*options);
    else if (args[0] == "extract")
      result = Extract(*options);
    else if (args[0] == "create")
      result = Create(*options);
  }
  if (result == kExitUsage) std::fputs(kUsage, stderr);
  return result;
}

}  // namespace velmora::tool
