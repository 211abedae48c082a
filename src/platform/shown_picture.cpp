#include "platform/shown_picture.h"

#include <cstring>

#include "platform/png_writer.h"

namespace velmora::platform {
namespace {
constexpr int kMaxPictureSide = 16384;
}

bool ShownPicture::Keep(const DisplayImage& image) {
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0 || image.width > kMaxPictureSide ||
      image.height > kMaxPictureSide || image.stride < image.width * 3) {
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(image.width) * 3;
  const size_t stride = (rowBytes + 3) / 4 * 4;
  pixels_.resize(stride * static_cast<size_t>(image.height));
  for (size_t row = 0; row < static_cast<size_t>(image.height); ++row) {
    std::memcpy(pixels_.data() + row * stride, image.pixels + row * static_cast<size_t>(image.stride), rowBytes);
  }
  image_ = DisplayImage{pixels_.data(), image.width, image.height, static_cast<int>(stride)};
  return true;
}

void ShownPicture::WritePng(const std::string& hostPath, ClientSize clientSize) const {
  if (!Empty()) {
    platform::WritePng(hostPath, image_);
    return;
  }
  const int stride = (clientSize.width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> black(static_cast<size_t>(stride) * static_cast<size_t>(std::max(clientSize.height, 0)));
  platform::WritePng(hostPath, DisplayImage{black.data(), clientSize.width, clientSize.height, stride});
}

}  // namespace velmora::platform
