// A copy of the picture last shown in the window: for redraws after an
// expose and for scripted screenshots. It has to be a copy: a transition
// shows frames from a work surface that its next frame overwrites, and a new
// screen size makes the engine's surfaces anew.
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
  // The whole kept picture.
  const DisplayImage& Image() const { return image_; }
  // The kept picture with the rectangle the last Keep changed.
  DisplayImage Changed() const;
  // Writes the picture as a PNG; before anything was shown the window is
  // black at the client size.
  void WritePng(const std::string& hostPath, ClientSize clientSize) const;

 private:
  struct Rectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };
  static Rectangle ChangedPart(const DisplayImage& image);

  std::vector<uint8_t> pixels_;
  DisplayImage image_;
  Rectangle changed_;  // of image_, top-left origin
};

}  // namespace velmora::platform
