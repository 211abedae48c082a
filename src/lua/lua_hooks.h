// Names registered from Lua: hooks (":tag", ":text", ":text0", ":reset" …)
// and commands, each mapped to the Lua function that serves it.
#pragma once

#include <unordered_map>

#include "startup/byte_string.h"

namespace velmora {

struct LuaHooks {
  std::unordered_map<ByteString, ByteString, ByteStringHash, std::equal_to<>> names;
  bool textHookRegistered = false;  // a text, text0 or tag hook is registered

  const ByteString* Find(std::string_view name) const {
    const auto found = names.find(name);
    return found == names.end() ? nullptr : &found->second;
  }
};

}  // namespace velmora
