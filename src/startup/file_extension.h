// The extension of a file name, as the picture and sound loaders choose their
// decoder by it.
#pragma once

#include <string_view>

#include "startup/byte_string.h"

namespace velmora {

// The text after the last "." (or after the first one), lower-cased (A-Z
// only); empty without a ".".
ByteString LastExtension(std::string_view name);
ByteString FirstExtension(std::string_view name);

}  // namespace velmora
