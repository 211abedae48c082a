/*
 * Turns a display picture into packed RGB, encodes it as a PNG in memory and then writes it out in
 * one go. The file is opened only after encoding has succeeded, so an earlier failure leaves an
 * existing file at that path untouched.
 */
#include "platform/png_writer.h"

#include <spng.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace velmora::platform {

bool WritePng(const std::string& hostPath, const DisplayImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.pixels == nullptr) return false;
  // Bottom-up BGR rows become top-down RGB rows.
  const size_t rowBytes = static_cast<size_t>(image.width) * 3;
  std::vector<uint8_t> rgb(rowBytes * static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // With a height of 480, output row 0 reads stored row 479. The source steps by its stride,
    // which may include padding; the target has none.
    const uint8_t* source = image.pixels + static_cast<size_t>(image.height - 1 - y) * static_cast<size_t>(image.stride);
    uint8_t* target = rgb.data() + static_cast<size_t>(y) * rowBytes;
    for (int x = 0; x < image.width; ++x) {
      target[x * 3 + 0] = source[x * 3 + 2];
      target[x * 3 + 1] = source[x * 3 + 1];
      target[x * 3 + 2] = source[x * 3 + 0];
    }
  }

  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  if (!context) return false;
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = static_cast<uint32_t>(image.width);
  header.height = static_cast<uint32_t>(image.height);
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context.get(), &header);
  if (spng_encode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) != 0) return false;

  size_t size = 0;
  int error = 0;
  void* png = spng_get_png_buffer(context.get(), &size, &error);
  if (png == nullptr || error != 0) return false;
  // The encoded buffer belongs to the caller once fetched and is released with free, separately
  // from the context.
  std::unique_ptr<void, decltype(&std::free)> owned(png, std::free);
  std::FILE* file = std::fopen(hostPath.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(png, 1, size, file) == size;
  // fclose stands first so that the file is closed even after a short write; it can also report an
  // error in flushing buffered data.
  return std::fclose(file) == 0 && written;
}

}  // namespace velmora::platform
