// JPEG decoding with the TurboJPEG API, straight into the caller's pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace velmora::platform {

// Where decoded rows go: 24-bit blue-green-red pixels, rows bottom-up, each
// `stride` bytes apart. The caller makes it once the size is known, or
// refuses (null pixels) when that size is not acceptable.
struct JpegTarget {
  uint8_t* pixels = nullptr;
  int stride = 0;
};
using JpegTargetMaker = std::function<JpegTarget(int width, int height)>;

// Decodes a JPEG held in memory. False when the data is not a JPEG, cannot
// be decoded, or the target was refused. A stream that ends early or carries
// minor damage still gives the picture decoded so far.
bool DecodeJpeg(std::span<const uint8_t> bytes, const JpegTargetMaker& makeTarget);

}  // namespace velmora::platform
