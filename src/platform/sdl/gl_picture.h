// The presented picture as an OpenGL texture, drawn into a rectangle of the
// window. The window's GL context must be current for every call.
#pragma once

#include "platform/platform.h"
#include "platform/sdl/letterbox.h"

namespace velmora::platform {

class GlPicture {
 public:
  GlPicture();
  ~GlPicture();
  GlPicture(const GlPicture&) = delete;
  GlPicture& operator=(const GlPicture&) = delete;

  // Replaces the texture's contents: only the image's changed rectangle when
  // the size is the same. Rows of `image` must be 4-byte aligned.
  void Upload(const DisplayImage& image);
  // Clears the whole drawable to black, then draws the picture (if one was
  // uploaded) stretched into `rect` (top-left origin).
  void Draw(Extent drawable, PixelRect rect, bool smooth) const;

 private:
  unsigned texture_ = 0;
  Extent size_;  // empty until the first upload
};

}  // namespace velmora::platform
