// Composition and transition speed on an 800 x 600 screen: a whole-screen
// composition of a background, three standing pictures and twenty alpha
// sprites of 200 x 300 (with masks that blend every pixel, and with masks
// shaped like drawn figures), and one frame of a cross-fade, each beside one
// memcpy of the frame in the same run; bench/run prints the ratios. The
// masked row is also timed through the blend table, the way the blend is
// defined, beside the vectorised row that gives the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/blend_table.h"
#include "graphics/compose.h"
#include "graphics/effect_frames.h"
#include "graphics/pixel_access.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kSpriteWidth = 200;
constexpr int kSpriteHeight = 300;
constexpr int kSprites = 20;

void Paint(Surface& surface, int seed) {
  for (int y = 0; y < surface.height; ++y) {
    uint8_t* row = surface.Row(y);
    for (int x = 0; x < surface.width; ++x) {
      StorePixel(row + 3 * x, Bgr{static_cast<uint8_t>(x + seed), static_cast<uint8_t>(y * 3 + seed),
                                  static_cast<uint8_t>((x ^ y) + seed)});
    }
  }
}

// The masks of the pictures: a ramp through every value, which blends every
// pixel, or the shape of a drawn figure: opaque within an ellipse, clear
// outside it and a soft edge between.
enum class MaskShape { Ramp, Figure };

uint8_t MaskAt(MaskShape shape, int x, int y) {
  if (shape == MaskShape::Ramp) return static_cast<uint8_t>((x + y) & 0xFF);
  const double dx = (x - kSpriteWidth / 2.0) / (kSpriteWidth / 2.0);
  const double dy = (y - kSpriteHeight / 2.0) / (kSpriteHeight / 2.0);
  const double edge = (dx * dx + dy * dy - 0.9) * 1000;  // about 4 pixels of soft edge
  return static_cast<uint8_t>(std::clamp(edge, 0.0, 255.0));
}

// Alpha layout: colour on the left, the mask on the right.
void LoadAlphaSprite(ImageSlot& slot, int seed, MaskShape shape = MaskShape::Ramp) {
  CreateSlotSurface(slot, 2 * kSpriteWidth, kSpriteHeight, 24);
  Paint(slot.surface, seed);
  for (int y = 0; y < kSpriteHeight; ++y) {
    uint8_t* mask = slot.surface.Row(y) + 3 * kSpriteWidth;
    for (int x = 0; x < kSpriteWidth; ++x) std::memset(mask + 3 * x, MaskAt(shape, x, y), 3);
  }
  slot.transparencyMode = TransparencyMode::Alpha;
}

struct Scene {
  explicit Scene(MaskShape shape = MaskShape::Ramp) {
    GraphicsState& graphics = state.graphics;
    graphics.screenWidth = kWidth;
    graphics.screenHeight = kHeight;
    CreateScreenSurfaces(graphics);
    Paint(graphics.layers.background.surface, 0);
    for (int i = 0; i < kStandingCount; ++i) {
      StandingPicture& picture = graphics.layers.standing[static_cast<size_t>(i)];
      picture.name = "standing";
      LoadAlphaSprite(picture.slot, 40 * i, shape);
      picture.x = 100 + 250 * i;
      picture.y = kHeight - kSpriteHeight;
    }
    for (int i = 0; i < kSprites; ++i) {
      Sprite& sprite = graphics.layers.sprites[static_cast<size_t>(i)];
      sprite.name = "sprite";
      sprite.visible = true;
      LoadAlphaSprite(sprite.slot, 7 * i, shape);
      sprite.x = (i % 5) * 150;
      sprite.y = (i / 5) * 100;
    }
  }
  EngineState state;
};

void BM_FrameMemcpy(benchmark::State& run) {
  std::vector<uint8_t> from(size_t{kWidth} * kHeight * 3, 1), to(from.size());
  for (auto _ : run) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) * static_cast<int64_t>(from.size()));
}
BENCHMARK(BM_FrameMemcpy);

void BM_ComposeScene(benchmark::State& run) {
  Scene scene;
  for (auto _ : run) {
    ComposeRect(scene.state, std::nullopt);
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(BM_ComposeScene);

// The same scene with pictures shaped as drawn figures are.
void BM_ComposeFigureScene(benchmark::State& run) {
  Scene scene(MaskShape::Figure);
  for (auto _ : run) {
    ComposeRect(scene.state, std::nullopt);
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(BM_ComposeFigureScene);

void BM_CrossfadeFrame(benchmark::State& run) {
  Surface fresh = MakeSurface(kWidth, kHeight), old = MakeSurface(kWidth, kHeight), work = MakeSurface(kWidth, kHeight);
  Paint(fresh, 1);
  Paint(old, 90);
  unsigned parity = 0;
  for (auto _ : run) {
    CrossfadeFrame(work, fresh, old, PixelBounds{0, 0, kWidth - 1, kHeight - 1}, 128, parity);
    parity ^= 1u;
    benchmark::ClobberMemory();
  }
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations()) * kWidth * kHeight * 3);
}
BENCHMARK(BM_CrossfadeFrame);

// One 200 x 300 alpha sprite: the vectorised rows, and the same through the table.
void BM_MaskedSpriteRows(benchmark::State& run) {
  ImageSlot sprite;
  LoadAlphaSprite(sprite, 3);
  Surface target = MakeSurface(kSpriteWidth, kSpriteHeight);
  for (auto _ : run) {
    for (int y = 0; y < kSpriteHeight; ++y) {
      const uint8_t* source = sprite.surface.Row(y);
      Blenders().masked(target.Row(y), source, source + 3 * kSpriteWidth, kSpriteWidth, -1);
    }
    benchmark::ClobberMemory();
  }
  run.SetItemsProcessed(static_cast<int64_t>(run.iterations()) * kSpriteWidth * kSpriteHeight);
}
BENCHMARK(BM_MaskedSpriteRows);

void BM_MaskedSpriteTable(benchmark::State& run) {
  ImageSlot sprite;
  LoadAlphaSprite(sprite, 3);
  Surface target = MakeSurface(kSpriteWidth, kSpriteHeight);
  const BlendTable& t = kBlendTable;
  for (auto _ : run) {
    for (int y = 0; y < kSpriteHeight; ++y) {
      const uint8_t* source = sprite.surface.Row(y);
      uint8_t* to = target.Row(y);
      for (int x = 0; x < kSpriteWidth; ++x) {
        const int m = source[3 * (kSpriteWidth + x)];
        for (int c = 0; c < 3; ++c)
          to[3 * x + c] = static_cast<uint8_t>(t[source[3 * x + c]][255 - m] + t[to[3 * x + c]][m]);
      }
    }
    benchmark::ClobberMemory();
  }
  run.SetItemsProcessed(static_cast<int64_t>(run.iterations()) * kSpriteWidth * kSpriteHeight);
}
BENCHMARK(BM_MaskedSpriteTable);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
