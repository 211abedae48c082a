#include "platform/sdl/gl_picture.h"

#include <GL/gl.h>

namespace velmora::platform {

GlPicture::GlPicture() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Linear filtering must not blend in texels from the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlPicture::~GlPicture() { glDeleteTextures(1, &texture_); }

void GlPicture::Upload(const DisplayImage& image) {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (size_.width != image.width || size_.height != image.height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, image.width, image.height, 0, GL_BGR, GL_UNSIGNED_BYTE, image.pixels);
    size_ = Extent{image.width, image.height};
    return;
  }
  const bool whole = image.changedWidth <= 0 || image.changedHeight <= 0;
  const int left = whole ? 0 : image.changedLeft;
  const int width = whole ? image.width : image.changedWidth;
  const int height = whole ? image.height : image.changedHeight;
  // Texture rows count from the bottom, as the picture's rows are stored.
  const int bottom = whole ? 0 : image.height - image.changedTop - image.changedHeight;
  glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, left);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, bottom);
  glTexSubImage2D(GL_TEXTURE_2D, 0, left, bottom, width, height, GL_BGR, GL_UNSIGNED_BYTE, image.pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
}

void GlPicture::Draw(Extent drawable, PixelRect rect, bool smooth) const {
  glViewport(0, 0, drawable.width, drawable.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (size_.width == 0 || rect.width == 0 || rect.height == 0) return;

  // The viewport is the letterbox rectangle (GL counts rows from the bottom),
  // so the picture is one quad over the whole viewport.
  glViewport(rect.x, drawable.height - rect.y - rect.height, rect.width, rect.height);
  glBindTexture(GL_TEXTURE_2D, texture_);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glEnable(GL_TEXTURE_2D);
  // The picture's rows are bottom-up, and so are GL's texture rows: texture
  // row t = 0 is the picture's bottom row and goes to the bottom edge.
  glBegin(GL_TRIANGLE_STRIP);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, -1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, 1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

}  // namespace velmora::platform
