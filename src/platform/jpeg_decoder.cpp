/*
 * Decodes a JPEG in two steps: the header gives the size, makeTarget supplies pixels for that size
 * or refuses, and only then is the picture decoded into them. The handle is released on every
 * return path.
 */
#include "platform/jpeg_decoder.h"

#include <turbojpeg.h>

#include <limits>
#include <memory>

namespace velmora::platform {
namespace {

struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

bool DecodeJpeg(std::span<const uint8_t> bytes, const JpegTargetMaker& makeTarget) {
  // TurboJPEG takes the length as unsigned long, which can be narrower than size_t.
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned long>::max()) return false;
  std::unique_ptr<void, HandleCloser> handle(tjInitDecompress());
  if (!handle) return false;
  const auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colourSpace = 0;
  if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling, &colourSpace) != 0) {
    return false;
  }
  const JpegTarget target = makeTarget(width, height);
  if (target.pixels == nullptr) return false;
  // A progressive stream with an absurd number of scans is refused rather
  // than decoded for minutes.
  const int flags = TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS;
  if (tjDecompress2(handle.get(), bytes.data(), size, target.pixels, width, target.stride, height, TJPF_BGR, flags) ==
      0) {
    return true;
  }
  // A warning means that decoding went on despite damaged data, so the picture is kept; a fatal
  // error gives false.
  return tjGetErrorCode(handle.get()) == TJERR_WARNING;
}

}  // namespace velmora::platform
