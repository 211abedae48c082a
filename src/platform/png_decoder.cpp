/*
 * Decodes a PNG held in memory and hands its pixel rows to the caller one at a time. DecodePng
 * sets the limits, reads the header, settles the pixel format and checks the decoded size before
 * it calls `start`, so a caller can allocate from PngInfo there. After that, one of two row loops
 * drives the same libspng context to its end and feeds `takeRow`.
 */
#include "platform/png_decoder.h"

#include <spng.h>

#include <memory>
#include <vector>

namespace velmora::platform {
namespace {

// No chunk of a picture needs more: larger ones are damage or an attack.
constexpr size_t kMaxChunkBytes = size_t{64} << 20;
constexpr size_t kMaxChunkCacheBytes = size_t{64} << 20;

bool CarriesTransparency(spng_ctx* context, const spng_ihdr& header) {
  if (header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) {
    return true;
  }
  // Palette, grey and truecolour files have no alpha channel but may carry a tRNS chunk; libspng
  // answers with an error code when there is none.
  spng_trns trns{};
  return spng_get_trns(context, &trns) == 0;
}

bool IsSizeError(int error) {
  return error == SPNG_EWIDTH || error == SPNG_EHEIGHT || error == SPNG_EUSER_WIDTH || error == SPNG_EUSER_HEIGHT;
}

// Rows of an interlaced file arrive pass by pass, each into its place in
// the whole picture; the rows are handed on once all passes are in.
int DecodeInterlaced(spng_ctx* ctx, size_t rowBytes, int height, const PngRowSink& takeRow) {
  // A pass fills in only some pixels of a row and comes back to the same row later, so the buffer
  // must keep what earlier passes wrote.
  std::vector<uint8_t> picture(rowBytes * static_cast<size_t>(height));
  int result = 0;
  spng_row_info row{};
  while (result == 0) {
    if ((result = spng_get_row_info(ctx, &row)) != 0) break;
    result = spng_decode_row(ctx, picture.data() + rowBytes * row.row_num, rowBytes);
  }
  // SPNG_EOI is the normal end here. Any other code returns before the sink has seen a row.
  if (result != 0 && result != SPNG_EOI) return result;
  for (int y = 0; y < height; ++y) takeRow(y, picture.data() + rowBytes * static_cast<size_t>(y));
  return 0;
}

int DecodeRows(spng_ctx* ctx, size_t rowBytes, const PngRowSink& takeRow) {
  std::vector<uint8_t> buffer(rowBytes);
  spng_row_info row{};
  for (;;) {
    if (const int result = spng_get_row_info(ctx, &row); result != 0) return result;
    const int result = spng_decode_row(ctx, buffer.data(), rowBytes);
    // libspng reports SPNG_EOI together with the last row, so that row still has to be handed on
    // before the loop ends.
    if (result != 0 && result != SPNG_EOI) return result;
    takeRow(static_cast<int>(row.row_num), buffer.data());
    if (result == SPNG_EOI) return 0;
  }
}

}  // namespace

PngResult DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits, bool wantAlpha, const PngStart& start,
                    const PngRowSink& takeRow) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0), spng_ctx_free);
  if (!context) return PngResult::Corrupt;
  spng_ctx* ctx = context.get();
  spng_set_image_limits(ctx, limits.maxSide, limits.maxSide);
  spng_set_chunk_limits(ctx, kMaxChunkBytes, kMaxChunkCacheBytes);
  if (spng_set_png_buffer(ctx, bytes.data(), bytes.size()) != 0) return PngResult::Corrupt;

  spng_ihdr header{};
  const int headerResult = spng_get_ihdr(ctx, &header);
  if (IsSizeError(headerResult)) return PngResult::TooLarge;
  if (headerResult != 0) return PngResult::Corrupt;

  const PngInfo info{static_cast<int>(header.width), static_cast<int>(header.height),
                     wantAlpha && CarriesTransparency(ctx, header)};
  const int format = info.hasAlpha ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
  size_t size = 0;
  if (spng_decoded_image_size(ctx, format, &size) != 0) return PngResult::Corrupt;
  if (size > limits.maxBytes) return PngResult::TooLarge;
  // The TRNS flag turns a tRNS chunk into alpha values; without it such an image would come out
  // opaque.
  const int flags = SPNG_DECODE_PROGRESSIVE | (info.hasAlpha ? SPNG_DECODE_TRNS : 0);
  // In progressive mode this call only prepares the decoder, hence the null buffer; the pixels
  // come from spng_decode_row.
  if (spng_decode_image(ctx, nullptr, 0, format, flags) != 0) return PngResult::Corrupt;
  if (!start(info)) return PngResult::Refused;

  // Rows are packed without padding: a 100 x 50 RGBA picture has 20000 bytes, so 400 a row.
  const size_t rowBytes = size / header.height;
  const int result = header.interlace_method != 0 ? DecodeInterlaced(ctx, rowBytes, info.height, takeRow)
                                                  : DecodeRows(ctx, rowBytes, takeRow);
  return result == 0 ? PngResult::Ok : PngResult::Corrupt;
}

}  // namespace velmora::platform
