#include "graphics/picture_plugins.h"

#include "graphics/bmp_decoder.h"
#include "graphics/bmp_layout.h"
#include "graphics/graphics_state.h"
#include "platform/files.h"
#include "platform/shared_library.h"
#include "startup/fatal_error.h"

namespace velmora {
namespace {

// The entry point every picture plug-in exports. Mode 0: `source` is the
// host path of the file (NUL-terminated) and `length` 0; mode 1: `source`
// holds `length` bytes of the file. On success (0) `*info` holds the bitmap
// info block (40-byte header, then the colour table) and `*pixels` the rows
// in the surface layout; both are blocks from malloc that the engine frees.
using GetPictureEntry = int32_t (*)(const char* source, int32_t length, uint32_t mode, void** info, void** pixels,
                                    void* progress, int32_t data);

constexpr uint32_t kFileMode = 0;
constexpr uint32_t kMemoryMode = 1;

struct FreeBlock {
  void operator()(void* block) const { std::free(block); }
};

std::string_view ExtensionOf(std::string_view registration) {
  const size_t bar = registration.find('|');
  return bar == std::string_view::npos ? std::string_view{} : registration.substr(bar + 1);
}

std::string_view FileOf(std::string_view registration) { return registration.substr(0, registration.find('|')); }

// Copies what the plug-in handed back into the surface and frees its blocks.
bool TakePicture(Surface& surface, void* infoBlock, void* pixelBlock) {
  const std::unique_ptr<void, FreeBlock> info(infoBlock), pixels(pixelBlock);
  if (!info || !pixels) return false;
  const auto* infoBytes = static_cast<const uint8_t*>(info.get());
  const BmpInfoHeader header = ParseInfoHeader(infoBytes);
  const std::optional<uint32_t> imageBytes = DibImageBytes(header);
  if (!imageBytes) return false;
  const size_t tableSize = static_cast<size_t>(ColourTableSize(header.bitCount));
  const size_t entries = header.coloursUsed != 0 ? std::min<size_t>(header.coloursUsed, tableSize) : tableSize;
  return SurfaceFromDib(header, {infoBytes + kBmpInfoHeaderSize, entries * kColourEntrySize},
                        {static_cast<const uint8_t*>(pixels.get()), *imageBytes}, surface);
}

bool CallGetPicture(Surface& surface, std::string_view pluginFile, const char* source, int32_t length, uint32_t mode) {
  ReleaseSurface(surface);
  const platform::SharedLibrary* library = platform::OpenSharedLibrary(pluginFile);
  if (library == nullptr) return false;
  const auto getPicture = reinterpret_cast<GetPictureEntry>(library->FindSymbol("GetPicture"));
  if (getPicture == nullptr) return false;
  void* info = nullptr;
  void* pixels = nullptr;
  const int32_t result = getPicture(source, length, mode, &info, &pixels, nullptr, 0);
  if (result != 0) {
    std::free(info);
    std::free(pixels);
    return false;
  }
  return TakePicture(surface, info, pixels);
}

}  // namespace

void RegisterPicturePlugin(GraphicsState& graphics, ByteString registration) {
  if (graphics.picturePlugins.size() >= kMaxPicturePlugins) Fail("エラー", "SPI設定が多すぎます。");
  LowerInPlace(registration);
  graphics.picturePlugins.push_back(std::move(registration));
}

std::optional<ByteString> FindPicturePlugin(const GraphicsState& graphics, std::string_view extension) {
  for (const ByteString& registration : graphics.picturePlugins) {
    if (ExtensionOf(registration) == extension) return ByteString(FileOf(registration));
  }
  return std::nullopt;
}

bool ReadViaPlugin(Surface& surface, std::string_view pluginFile, std::string_view name) {
  const std::optional<std::string> hostPath = platform::ResolveExisting(name);
  if (!hostPath) return false;
  return CallGetPicture(surface, pluginFile, hostPath->c_str(), 0, kFileMode);
}

bool ReadViaPluginMemory(Surface& surface, std::string_view pluginFile, std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  return CallGetPicture(surface, pluginFile, reinterpret_cast<const char*>(bytes.data()),
                        static_cast<int32_t>(bytes.size()), kMemoryMode);
}

}  // namespace velmora
