// PNG decoding with libspng, for pictures the engine loads.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace velmora::platform {

enum class PngResult : uint8_t {
  Ok,
  Corrupt,   // not a PNG, or damaged
  TooLarge,  // the header announces more than the limits allow
  Refused,   // the caller did not take the picture's size
};

// Bounds for untrusted files, checked before any pixel memory is taken.
struct PngLimits {
  uint32_t maxSide = 0;
  uint64_t maxBytes = 0;  // of the decoded pixels
};

struct PngInfo {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // rows are RGBA; otherwise RGB (8 bits a channel)
};

// Told the picture's size before any row; false refuses it.
using PngStart = std::function<bool(const PngInfo& info)>;
// Takes the decoded rows top-down, each once; the row is valid only during
// the call.
using PngRowSink = std::function<void(int y, const uint8_t* row)>;

// Decodes a PNG held in memory, row by row so that no second copy of the
// picture is needed (interlaced files are assembled whole first). With
// `wantAlpha` an image that carries transparency (an alpha channel or a
// tRNS chunk) is decoded as RGBA, every other image as RGB; without it,
// transparency is dropped. On an error after the start the rows given so
// far stay as they were given.
PngResult DecodePng(std::span<const uint8_t> bytes, const PngLimits& limits, bool wantAlpha, const PngStart& start,
                    const PngRowSink& takeRow);

}  // namespace velmora::platform
