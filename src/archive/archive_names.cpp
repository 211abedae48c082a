/*
 * Forms lookup keys and archive paths, and cuts a name down to its last element for temporary
 * copies. Keys are converted byte by byte, while the splitting of paths steps over whole two-byte
 * characters.
 */
#include "archive/archive_names.h"

namespace velmora {

void NormaliseArchiveNameInto(std::string_view name, ByteString& out) {
  out.assign(name);
  for (char& c : out) c = c == '/' ? '\\' : LowerAscii(c);
}

ByteString NormaliseArchiveName(std::string_view name) {
  ByteString normalised;
  NormaliseArchiveNameInto(name, normalised);
  return normalised;
}

ByteString Vl2LookupKey(std::string_view name) {
  // Names that agree in their first 255 bytes share one key. A `/` is kept, unlike in a VLA name.
  ByteString key(name.substr(0, 255));
  LowerInPlace(key);
  return key;
}

ByteString VlaArchivePath(std::string_view folder, int number) {
  const ByteString file = number == 0 ? ByteString("arc.vla") : FormatRaw("arc%d.vla", number);
  if (folder.empty()) return file;
  return ByteString(folder) + "\\" + file;
}

ByteString Vl2ArchivePath(int number) { return FormatRaw("%02d.vl2", number); }

std::string_view LastPathElement(std::string_view name) {
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '\\' || c == '/')
      start = i + 1;
    else if (IsSjisLead(c))
      ++i;
  }
  // A name ending in a separator gives an empty element, because `start` then equals the size.
  return name.substr(std::min(start, name.size()));
}

std::optional<std::string_view> SafeCopyName(std::string_view name) {
  const std::string_view element = LastPathElement(name);
  // The `..` test is a substring search, so `a..b` is refused too. A `/` can remain when it
  // follows a lead byte, which `LastPathElement` skips as part of a character.
  if (element.empty() || element == "." || element.find("..") != std::string_view::npos ||
      element.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  return element;
}

}  // namespace velmora
