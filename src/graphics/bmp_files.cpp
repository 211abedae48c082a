/*
 * Moves surfaces between memory and BMP files, one whole file at a time.
 */
#include "graphics/bmp_files.h"

#include "graphics/bmp_decoder.h"
#include "graphics/byte_span.h"
#include "platform/files.h"

namespace velmora {

bool ReadBmpFile(Surface& surface, std::string_view name) {
  // Released before the existence check, so even a missing file costs the surface its old picture.
  ReleaseSurface(surface);
  if (!platform::FileExists(name)) return false;
  if (const std::optional<std::string> bytes = platform::ReadWholeFile(name)) DecodeBmp(AsBytes(*bytes), surface);
  return true;
}

bool WriteBmpFile(const Surface& surface, std::string_view name) {
  if (surface.Empty()) return false;
  return platform::WriteFileAtomically(name, EncodeBmp(surface));
}

}  // namespace velmora
