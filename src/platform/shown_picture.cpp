/*
 * Keeps an owned copy of the last picture and refreshes just the rows and columns that changed.
 * Keep rejects impossible input, clips the changed rectangle through ChangedPart, copies it and
 * points image_ at pixels_; Changed and WritePng then work from that state. A rejected picture
 * leaves the previous copy as it was.
 */
#include "platform/shown_picture.h"

#include <algorithm>
#include <cstring>

#include "platform/png_writer.h"

namespace velmora::platform {
namespace {
constexpr int kMaxPictureSide = 16384;
}

bool ShownPicture::Keep(const DisplayImage& image) {
  // The side limits are tested before the stride, so width * 3 cannot overflow an int there.
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0 || image.width > kMaxPictureSide ||
      image.height > kMaxPictureSide || image.stride < image.width * 3) {
    return false;
  }
  // Rounds the row up to a multiple of four: 5 pixels take 15 bytes and are stored in 16.
  const size_t stride = (static_cast<size_t>(image.width) * 3 + 3) / 4 * 4;
  changed_ = ChangedPart(image);
  // After a size change the old pixels fit no longer, so the whole picture is copied whatever
  // rectangle was named.
  if (image_.width != image.width || image_.height != image.height) {
    pixels_.assign(stride * static_cast<size_t>(image.height), 0);
    changed_ = Rectangle{0, 0, image.width, image.height};
  }
  // Rows are stored bottom-up: the changed rows top … top + height - 1.
  const size_t first = static_cast<size_t>(image.height - changed_.top - changed_.height);
  // With height 480, top 10 and 20 changed rows, first is 450 and rows 450 to 469 are copied.
  const size_t offset = static_cast<size_t>(changed_.left) * 3;
  const size_t bytes = static_cast<size_t>(changed_.width) * 3;
  for (size_t row = first; row < first + static_cast<size_t>(changed_.height); ++row) {
    std::memcpy(pixels_.data() + row * stride + offset, image.pixels + row * static_cast<size_t>(image.stride) + offset,
                bytes);
  }
  image_ = DisplayImage{pixels_.data(), image.width, image.height, static_cast<int>(stride)};
  return true;
}

DisplayImage ShownPicture::Changed() const {
  DisplayImage part = image_;
  part.changedLeft = changed_.left;
  part.changedTop = changed_.top;
  part.changedWidth = changed_.width;
  part.changedHeight = changed_.height;
  return part;
}

// The changed rectangle limited to the picture; all of it when none is named.
ShownPicture::Rectangle ShownPicture::ChangedPart(const DisplayImage& image) {
  if (image.changedWidth <= 0 || image.changedHeight <= 0) return Rectangle{0, 0, image.width, image.height};
  Rectangle part;
  part.left = std::clamp(image.changedLeft, 0, image.width);
  part.top = std::clamp(image.changedTop, 0, image.height);
  // Measured from the clamped left edge: at width 640, left 600 and changedWidth 100 leave 40.
  part.width = std::clamp(image.changedWidth, 0, image.width - part.left);
  part.height = std::clamp(image.changedHeight, 0, image.height - part.top);
  return part;
}

void ShownPicture::WritePng(const std::string& hostPath, ClientSize clientSize) const {
  if (!Empty()) {
    // The qualifier is needed because the member of the same name hides the free function.
    platform::WritePng(hostPath, image_);
    return;
  }
  const int stride = (clientSize.width * 3 + 3) / 4 * 4;
  std::vector<uint8_t> black(static_cast<size_t>(stride) * static_cast<size_t>(std::max(clientSize.height, 0)));
  platform::WritePng(hostPath, DisplayImage{black.data(), clientSize.width, clientSize.height, stride});
}

}  // namespace velmora::platform
