// A copy of the picture last shown in the window: for redraws after an
// expose and for scripted screenshots.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace velmora::platform {

class ShownPicture {
 public:
  // Copies the picture's changed rectangle (all of it when the size changed)
  // with 4-byte aligned rows; false (nothing kept) for a picture of no size or
  // an impossible one.
  bool Keep(const DisplayImage& image);
  bool Empty() const { return pixels_.empty(); }
  const DisplayImage& Image() const { return image_; }
  // The kept picture with the rectangle the last Keep changed.
  const DisplayImage& Changed() const { return changed_; }
  // Writes the picture as a PNG; before anything was shown the window is
  // black at the client size.
  void WritePng(const std::string& hostPath, ClientSize clientSize) const;

 private:
  static DisplayImage ChangedPart(const DisplayImage& image);

  std::vector<uint8_t> pixels_;
  DisplayImage image_;
  DisplayImage changed_;
};

}  // namespace velmora::platform
