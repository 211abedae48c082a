// Layer plug-ins: libraries registered with `setlayer` that draw part of the
// composed picture, tick on a timer and receive messages.
#pragma once

#include <array>
#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

constexpr int kLayerCount = 32;

struct LayerRecord {
  bool registered = false;
  int32_t interval = 0;  // ms between timer calls; 0 = no timer
  uint32_t lastTick = 0;
  ByteString library;    // its entry points are looked up when the layers start
  ByteString parameter;  // the text after the `/`, given to Initialize
};

struct LayerTable {
  std::array<LayerRecord, kLayerCount> layers;
};

}  // namespace velmora
