// How long an 800 x 600 JPEG and PNG take to reach an image slot through the
// engine's whole load (file lookup, reading, decoding, the surface layout),
// each beside the decoding library's own decode of the same file, mapped into
// memory the same way, in the same run; bench/run prints the ratios.
#include <benchmark/benchmark.h>
#include <spng.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "graphics/image_slot.h"
#include "graphics/picture_loader.h"
#include "platform/files.h"
#include "platform/mapped_file.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// A photograph-like picture: smooth gradients with a little noise on them,
// so neither format compresses it to nothing.
std::vector<uint8_t> PictureRgb() {
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth * kHeight * 3));
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int grain = static_cast<int>((noise >> 16) % 9) - 4;
      const size_t at = static_cast<size_t>((y * kWidth + x) * 3);
      rgb[at] = static_cast<uint8_t>(std::clamp(x * 255 / kWidth + grain, 0, 255));
      rgb[at + 1] = static_cast<uint8_t>(std::clamp(y * 255 / kHeight + grain, 0, 255));
      rgb[at + 2] = static_cast<uint8_t>(std::clamp(int(128 + 100 * std::sin(x * 0.02 + y * 0.03)) + grain, 0, 255));
    }
  }
  return rgb;
}

std::string EncodeJpeg(const std::vector<uint8_t>& rgb) {
  tjhandle handle = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, rgb.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
  std::string bytes(reinterpret_cast<const char*>(jpeg), size);
  tjFree(jpeg);
  tjDestroy(handle);
  return bytes;
}

std::string EncodePng(const std::vector<uint8_t>& rgb) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
  spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr header{};
  header.width = kWidth;
  header.height = kHeight;
  header.bit_depth = 8;
  header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
  spng_set_ihdr(context.get(), &header);
  spng_encode_image(context.get(), rgb.data(), rgb.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  size_t size = 0;
  int error = 0;
  void* png = spng_get_png_buffer(context.get(), &size, &error);
  std::string bytes(static_cast<const char*>(png), size);
  std::free(png);
  return bytes;
}

// The game folder of the run, made the working directory.
struct GameFolder {
  std::filesystem::path root;

  GameFolder() {
    root = std::filesystem::temp_directory_path() / ("velmora_picture_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    const std::vector<uint8_t> rgb = PictureRgb();
    std::ofstream(root / "photo.jpg", std::ios::binary) << EncodeJpeg(rgb);
    std::ofstream(root / "photo.png", std::ios::binary) << EncodePng(rgb);
    platform::ChangeWorkingDirectory(root);
  }
  ~GameFolder() { std::filesystem::remove_all(root); }
};

void EnsureFolder() { static const GameFolder folder; }

// The file mapped into memory, as the engine's loader takes it.
platform::MappedFile MapFile(benchmark::State& state, const char* name) {
  std::optional<platform::MappedFile> file = platform::MappedFile::Open(name);
  if (!file) state.SkipWithError("the picture file is missing");
  return std::move(file.value());
}

// The engine's load into a slot; the slot is cleared first, as loading the
// name it already holds would not decode again.
void LoadIntoSlot(benchmark::State& state, const char* name) {
  EnsureFolder();
  auto engine = std::make_unique<EngineState>();
  ImageSlot slot;
  for (auto _ : state) {
    ClearSlot(slot);
    LoadPicture(*engine, slot, name);
    benchmark::DoNotOptimize(slot.surface.pixels.data());
  }
  if (slot.surface.width != kWidth || slot.surface.height != kHeight) state.SkipWithError("wrong picture size");
}

void BM_JpegIntoSlot(benchmark::State& state) { LoadIntoSlot(state, "photo.jpg"); }
void BM_PngIntoSlot(benchmark::State& state) { LoadIntoSlot(state, "photo.png"); }

// TurboJPEG's decode of the file into RGB rows of its own buffer.
void BM_JpegLibraryDecode(benchmark::State& state) {
  EnsureFolder();
  tjhandle handle = tjInitDecompress();
  for (auto _ : state) {
    const platform::MappedFile file = MapFile(state, "photo.jpg");
    const std::string_view jpeg = file.Bytes();
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth * kHeight * 3));
    const auto* bytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    tjDecompressHeader3(handle, bytes, jpeg.size(), &width, &height, &subsampling, &colourSpace);
    if (tjDecompress2(handle, bytes, jpeg.size(), rgb.data(), width, 0, height, TJPF_RGB, 0) != 0) {
      state.SkipWithError("the library did not decode the file");
    }
    benchmark::DoNotOptimize(rgb.data());
  }
  tjDestroy(handle);
}

// libspng's decode of the file into RGB rows of its own buffer.
void BM_PngLibraryDecode(benchmark::State& state) {
  EnsureFolder();
  for (auto _ : state) {
    const platform::MappedFile file = MapFile(state, "photo.png");
    const std::string_view png = file.Bytes();
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(context.get(), png.data(), png.size());
    size_t size = 0;
    spng_decoded_image_size(context.get(), SPNG_FMT_RGB8, &size);
    std::vector<uint8_t> rgb(size);
    if (spng_decode_image(context.get(), rgb.data(), size, SPNG_FMT_RGB8, 0) != 0) {
      state.SkipWithError("the library did not decode the file");
    }
    benchmark::DoNotOptimize(rgb.data());
  }
}

BENCHMARK(BM_JpegLibraryDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegIntoSlot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibraryDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngIntoSlot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
