// Bytes held in a string, as the decoders take them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora {

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace velmora
