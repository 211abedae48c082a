#include "graphics/graphics_commands.h"

#include "graphics/picture_plugins.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// spi "plugin.dll|ext": pictures of that extension are read by the plug-in.
void Spi(EngineState& state) {
  ByteString registration;
  ReadString(state, registration);
  RegisterPicturePlugin(state.graphics, std::move(registration));
}

void JpegMode(EngineState& state) { state.graphics.jpegMode = true; }

constexpr CommandRow kCommands[] = {
    {"spi", Spi},
    {"jpegmode", JpegMode},
};

}  // namespace

std::span<const CommandRow> PictureCommands() { return kCommands; }

}  // namespace velmora
