// BMP files on disk, for the developer commands and saved screenshots.
#pragma once

#include <string_view>

namespace velmora {

struct Surface;

// Reads a BMP file into the surface. False only when there is no such file;
// a file that is no readable BMP leaves the surface empty.
bool ReadBmpFile(Surface& surface, std::string_view name);
// Writes the surface as a BMP file, replacing the old one whole; false when
// the surface is empty or the file cannot be written.
bool WriteBmpFile(const Surface& surface, std::string_view name);

}  // namespace velmora
