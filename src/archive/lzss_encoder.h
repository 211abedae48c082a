// The LZSS encoder of the archive tool: streams that `LzssDecode` turns back
// into the input. It refers only to window positions that hold a known byte
// (the initial spaces or bytes already written), so a decoder that leaves the
// rest of the window as an earlier decode left it reads the same bytes.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

std::string LzssEncode(std::string_view input);

}  // namespace velmora
