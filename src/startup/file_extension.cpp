/*
 * Cuts a name after its first or last dot and lower-cases the rest: "a.b.PNG" gives "png" from the
 * last dot and "b.png" from the first.
 */
#include "startup/file_extension.h"

namespace velmora {
namespace {

ByteString LowerExtensionAfter(std::string_view name, size_t dot) {
  if (dot == std::string_view::npos) return {};
  // A dot at the very end gives an empty extension, because substr accepts a start equal to the
  // length.
  ByteString extension(name.substr(dot + 1));
  LowerInPlace(extension);
  return extension;
}

}  // namespace

ByteString LastExtension(std::string_view name) { return LowerExtensionAfter(name, name.rfind('.')); }

ByteString FirstExtension(std::string_view name) { return LowerExtensionAfter(name, name.find('.')); }

}  // namespace velmora
