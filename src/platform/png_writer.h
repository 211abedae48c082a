#pragma once

#include <string>

#include "platform/platform.h"

namespace velmora::platform {

// Writes the picture as an 8-bit RGB PNG at a host path; false on failure.
bool WritePng(const std::string& hostPath, const DisplayImage& image);

}  // namespace velmora::platform
