// Decoding speed of archive entries and the cost of indexing a large VLA
// archive. LZSS and SPB throughput is counted in bytes of output, beside a
// memcpy of the same size in the same run; bench/run prints the ratios.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "archive/decompression.h"
#include "archive/file_lookup.h"
#include "archive/lzss_encoder.h"
#include "archive/vla_index.h"
#include "graphics/surface.h"
#include "platform/files.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr size_t kOutputBytes = 8 * 1024 * 1024;
// The archive header stores the count in two bytes, so this must stay at or below 65535; 50000 is
// 0xC350.
constexpr int kIndexEntries = 50000;

// A 24-bit picture of gradients and flat areas with noise in one channel:
// mostly literals and two-byte copies, the slowest kind of stream to decode.
std::string PictureBytes() {
  std::string bytes(kOutputBytes, '\0');
  std::mt19937 random(3);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t pixel = i / 3, x = pixel % 1024, y = pixel / 1024;
    // Blocks of 128 x 96 pixels, flat where the column and row numbers add up to a multiple of 3:
    // x = 128, y = 192 gives 1 + 2 = 3, so flat.
    const bool flat = (x / 128 + y / 96) % 3 == 0;
    bytes[i] = char(flat ? 40 : x / 4);
    bytes[i + 1] = char(flat ? 80 : y / 4 + (random() % 3));
    // The output size is not a multiple of 3: the last pixel starts at 8388606 and has room for
    // two bytes only, hence the check.
    if (i + 2 < bytes.size()) bytes[i + 2] = char(flat ? 120 : (x + y) / 8);
  }
  return bytes;
}

// A cel-shaded picture: flat colour regions and stepped gradients, no noise.
std::string FlatPictureBytes() {
  std::string bytes(kOutputBytes, '\0');
  // Stops before the incomplete last pixel, so the final two bytes stay zero.
  for (size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const size_t pixel = i / 3, x = pixel % 1024, y = pixel / 1024;
    // Regions are 64 x 48 pixels: x = 200, y = 100 gives (3 + 2 * 3) % 8 = 1, a flat one, while 0,
    // 3 and 6 carry a gradient.
    const size_t region = (x / 64 + y / 48 * 3) % 8;
    const bool gradient = region % 3 == 0;
    bytes[i] = char(region * 30 + (gradient ? x / 16 : 0));
    bytes[i + 1] = char(200 - region * 20);
    bytes[i + 2] = char(gradient ? y / 8 : region * 9);
  }
  return bytes;
}

// Shift-JIS-like text with repeated phrases.
std::string TextBytes() {
  const std::string phrases[] = {"\x82\xa0\x82\xa2\x82\xa4", "mov %1, 10\n", "\x81\x75\x82\xa8\x82\xcd\x81\x76@\n",
                                 "gosub *scene", "\x8d\xa1\x93\xfa\x82\xcd"};
  std::mt19937 random(5);
  std::string bytes;
  while (bytes.size() < kOutputBytes) bytes += phrases[random() % 5];
  // The last phrase may overshoot; the cut, even through a character, gives the exact size
  // LzssBenchmark checks for.
  bytes.resize(kOutputBytes);
  return bytes;
}

struct Streams {
  std::string picture = LzssEncode(PictureBytes());
  std::string flatPicture = LzssEncode(FlatPictureBytes());
  std::string text = LzssEncode(TextBytes());
  std::string spb;

  Streams() {
    // Any bits form an SPB stream; random ones give every code equally often.
    const int side = 1448;  // 1448 x 1448 x 3 bytes: just over 6 MB of output
    std::mt19937 random(9);
    // Two 16-bit sizes, high byte first: 1448 is 0x05A8, so each is 05 A8.
    spb = {char(side >> 8), char(side), char(side >> 8), char(side)};
    spb.resize(size_t{side} * side * 3);
    // Starts at 4 to keep the sizes just written.
    for (size_t i = 4; i < spb.size(); ++i) spb[i] = char(random());
  }
};

const Streams& TheStreams() {
  static const Streams streams;
  return streams;
}

void BM_Memcpy(benchmark::State& state) {
  std::string source(kOutputBytes, 'x'), target(kOutputBytes, '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    // Makes the compiler assume the copied bytes are read, so no iteration's copy can be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kOutputBytes));
}

void LzssBenchmark(benchmark::State& state, const std::string& stream) {
  // The 20 spare bytes let a decode that runs slightly long show up as a wrong size in the check
  // after the loop.
  std::unique_ptr<uint8_t[]> out(new uint8_t[kOutputBytes + 20]);
  size_t written = 0;
  for (auto _ : state) {
    written = LzssDecode(stream, out.get(), kOutputBytes + 20);
    benchmark::DoNotOptimize(out.get());
  }
  if (written != kOutputBytes) state.SkipWithError("the stream did not decode to its size");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
  // Encoded size over decoded size: smaller means better compressed.
  state.counters["ratio"] = double(stream.size()) / double(written);
}

// The argument is evaluated before LzssBenchmark enters its loop, so encoding the streams on first
// use is not timed.
void BM_LzssPicture(benchmark::State& state) { LzssBenchmark(state, TheStreams().picture); }
void BM_LzssFlatPicture(benchmark::State& state) { LzssBenchmark(state, TheStreams().flatPicture); }
void BM_LzssText(benchmark::State& state) { LzssBenchmark(state, TheStreams().text); }

void BM_SpbDecode(benchmark::State& state) {
  Surface surface;
  for (auto _ : state) {
    SpbDecode(TheStreams().spb, surface);
    benchmark::DoNotOptimize(surface.pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * surface.pixels.size()));
}

// A game folder holding one arc.vla of 50,000 entries.
struct IndexFolder {
  // Both index benchmarks use this same path within a process. The second folder rewrites the same
  // archive, and removing a folder that is already gone is no error.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("velmora_arc_bench_" + std::to_string(getpid()));

  IndexFolder() {
    std::filesystem::create_directories(root);
    std::string directory;
    for (int i = 0; i < kIndexEntries; ++i) {
      // Ten entries share a folder: i = 12345 becomes bg\scene1234\Cell_5.bmp.
      const std::string name = "bg\\scene" + std::to_string(i / 10) + "\\Cell_" + std::to_string(i % 10) + ".bmp";
      const uint32_t fields[3] = {uint32_t(i) * 1000, 1000, 3000};
      directory += name;
      directory += '\0';
      directory += '\x02';
      for (const uint32_t field : fields) {
        // High byte first: 1000 is written as 00 00 03 E8.
        for (int shift = 24; shift >= 0; shift -= 8) directory += char(field >> shift);
      }
    }
    // The header takes 6 bytes, two for the count and four for this offset.
    const uint32_t dataOffset = uint32_t(6 + directory.size());
    std::string archive = {char(kIndexEntries >> 8), char(kIndexEntries & 0xFF), char(dataOffset >> 24),
                           char(dataOffset >> 16),   char(dataOffset >> 8),      char(dataOffset)};
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is indexed. No entry data follows the directory: entries can be found here, but not read.
    std::ofstream(root / "arc.vla", std::ios::binary) << archive + directory;
  }
  ~IndexFolder() { std::filesystem::remove_all(root); }
};

void BM_BuildVlaIndex(benchmark::State& state) {
  // Static because the library may call this function several times while choosing an iteration
  // count; the archive is written once.
  static const IndexFolder folder;
  platform::ChangeWorkingDirectory(folder.root.string());
  auto engine = std::make_unique<EngineState>();
  for (auto _ : state) {
    // Each iteration starts from a fresh state, which overwrites the flag too, so the flag is set
    // after it. Discarding the previous index is part of the measured time.
    engine->archive = ArchiveState{};
    engine->archive.vlaEnabled = true;
    BuildVlaIndex(*engine);
    benchmark::DoNotOptimize(engine->archive.vlaIndex.Size());
  }
  if (engine->archive.vlaIndex.Size() != kIndexEntries) state.SkipWithError("not every entry was indexed");
  state.counters["entries"] = double(engine->archive.vlaIndex.Size());
}

void BM_FindVlaEntry(benchmark::State& state) {
  static const IndexFolder folder;
  platform::ChangeWorkingDirectory(folder.root.string());
  auto engine = std::make_unique<EngineState>();
  engine->archive.vlaEnabled = true;
  BuildVlaIndex(*engine);
  int i = 0;
  for (auto _ : state) {
    // Case and separators differ from the stored names on purpose of the lookup. The names repeat
    // after 50,000 lookups: i = 49999 asks for scene4999, cell 9, and i = 50000 for scene0, cell 0
    // again. Building the string is timed as well.
    const std::string name = "BG/Scene" + std::to_string(i / 10 % 5000) + "/cell_" + std::to_string(i % 10) + ".BMP";
    benchmark::DoNotOptimize(FindVlaEntry(*engine, name));
    ++i;
  }
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssFlatPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzssText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpbDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildVlaIndex)->Unit(benchmark::kMillisecond);
// Without a unit the time is reported in nanoseconds, which suits a single lookup.
BENCHMARK(BM_FindVlaEntry);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
