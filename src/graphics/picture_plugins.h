// Picture plug-ins: outside libraries registered by `spi` that decode the
// pictures of one file extension through their `GetPicture` entry point.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "graphics/surface.h"
#include "startup/byte_string.h"

namespace velmora {

struct GraphicsState;

// Registers "file|extension" (lower-cased); the 51st registration is fatal.
void RegisterPicturePlugin(GraphicsState& graphics, ByteString registration);
// The plug-in file of the first registration for that extension.
std::optional<ByteString> FindPicturePlugin(const GraphicsState& graphics, std::string_view extension);

// Decodes the named file, or bytes from an archive, with the plug-in. False
// (surface empty) when the plug-in cannot be loaded, has no `GetPicture`,
// reports a failure or hands back a picture of a size a surface cannot have.
bool ReadViaPlugin(Surface& surface, std::string_view pluginFile, std::string_view name);
bool ReadViaPluginMemory(Surface& surface, std::string_view pluginFile, std::span<const uint8_t> bytes);

}  // namespace velmora
