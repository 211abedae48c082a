// Typing display text: 10,000 two-byte characters drawn as display cells
// (coverage into the page's layers, the blend into a 640 × 480 screen image),
// once with every glyph drawn by the font engine for the first time and once
// from the glyph cache, beside a plain copy of each cell's pixels into the
// same screen in the same run. Each reports microseconds per character
// (us_per_char); bench/run prints the ratios.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "startup/engine_state.h"
#include "text/display_glyph.h"
#include "text/text_page.h"

namespace velmora {
namespace {

constexpr int kCharacters = 10000;

// Kanji of the first JIS level, in code order: 0x889F and on, skipping the
// trail bytes that are no characters.
std::vector<ByteString> Kanji(int count) {
  std::vector<ByteString> out;
  for (int lead = 0x88; lead <= 0x98 && static_cast<int>(out.size()) < count; ++lead) {
    for (int trail = 0x40; trail <= 0xFC && static_cast<int>(out.size()) < count; ++trail) {
      if (trail == 0x7F || (lead == 0x88 && trail < 0x9F)) continue;
      out.push_back(ByteString{static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return out;
}

struct TypingScene {
  EngineState state;
  Surface screen;
  GlyphFont font;

  TypingScene() {
    ResetTextWindow(state);
    screen = MakeSurface(640, 480);
    std::fill(screen.pixels.begin(), screen.pixels.end(), uint8_t{96});
    font = LineGlyphFont(state, false);
  }

  // The pen walks the window's 23 × 16 grid, page after page.
  void Type(const ByteString& cell, int index) {
    const TextWindow& window = state.textWindow;
    const int column = index % 23;
    const int line = index / 23 % 16;
    benchmark::DoNotOptimize(DrawTextCell(state, screen, font, cell, window.originX + column * window.cells.pitchX,
                                          window.originY + line * window.cells.pitchY, InkColour::FromRgb(0xFFFFFF)));
  }
};

void PerCharacter(benchmark::State& run) {
  run.counters["us_per_char"] =
      benchmark::Counter(static_cast<double>(kCharacters) * 1e-6,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every cell drawn by the font engine: the cache is emptied before each one.
void BM_TypeFirstTimeGlyphs(benchmark::State& run) {
  TypingScene scene;
  const std::vector<ByteString> kanji = Kanji(2000);
  for (auto _ : run) {
    for (int i = 0; i < kCharacters; ++i) {
      scene.state.textWindow.glyphs.Clear();
      scene.Type(kanji[static_cast<size_t>(i) % kanji.size()], i);
    }
  }
  PerCharacter(run);
}
BENCHMARK(BM_TypeFirstTimeGlyphs)->Unit(benchmark::kMillisecond);

// The same characters with their cells already in the cache.
void BM_TypeCachedGlyphs(benchmark::State& run) {
  TypingScene scene;
  const std::vector<ByteString> kanji = Kanji(2000);
  for (int i = 0; i < static_cast<int>(kanji.size()); ++i) scene.Type(kanji[static_cast<size_t>(i)], i);
  for (auto _ : run) {
    for (int i = 0; i < kCharacters; ++i) scene.Type(kanji[static_cast<size_t>(i) % kanji.size()], i);
  }
  PerCharacter(run);
}
BENCHMARK(BM_TypeCachedGlyphs)->Unit(benchmark::kMillisecond);

// The reference: each cell's 26 rows of 26 pixels copied into the screen.
void BM_CopyCells(benchmark::State& run) {
  TypingScene scene;
  std::vector<uint8_t> cell(26 * 26 * 3, 200);
  for (auto _ : run) {
    for (int i = 0; i < kCharacters; ++i) {
      const int x = 21 + i % 23 * 26;
      const int y = 16 + i / 23 % 16 * 28;
      for (int row = 0; row < 26; ++row) std::memcpy(scene.screen.Row(y + row) + 3 * x, &cell[row * 26 * 3], 26 * 3);
    }
    benchmark::ClobberMemory();
  }
  PerCharacter(run);
}
BENCHMARK(BM_CopyCells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
