// How long the engine takes to have a large script ready: loading 0.txt and
// scanning its labels, in process and as a whole headless run that stops at
// the first statement after *start. Each is measured beside one read() of the
// same file in the same run; bench/run prints the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "script/label_table.h"
#include "script/script_loader.h"
#include "startup/engine_state.h"

extern char** environ;

namespace velmora {
namespace {

constexpr size_t kScriptBytes = 10 * 1024 * 1024;
// The label table's capacity: *define, *start and the scenes.
constexpr int kLabels = 10000;
constexpr int kScenes = kLabels - 2;

// One label's section: display text, commands and a comment.
ByteString Section(int label) {
  ByteString text = Format(Sjis("*scene%05d\n; 第%d場\n"), label, label);
  text += Sjis("「おはようございます。今日もいい天気ですね」と彼女は窓の外を見ながら言った。@\n");
  text += Format("mov %%%d, %%%d + %d * 3\n", label % 4000, (label + 1) % 4000, label);
  text += Sjis("僕は少し考えてから、うなずいた。風が木々の葉を揺らし、遠くで鐘が鳴っている。\\\n");
  text += Format("if %%%d >= %d goto *scene%05d\n", label % 4000, label, (label + 1) % kScenes);
  text += Sjis("　彼女の声は静かだったが、その言葉には不思議な力があった。@\n");
  text += Format("mov $%d, \"bg%05d.bmp\" + $%d\n", label % 4000, label, (label + 7) % 4000);
  text += Sjis("「それで、これからどうするの？」\\\n");
  text += Sjis("誰もいない教室に、夕日が長い影を落としていた。黒板にはまだ昼間の文字が残っている。@\n");
  text += Format("gosub *scene%05d\n", (label * 7) % kScenes);
  text += Sjis("私たちは並んで歩きながら、明日のことを話した。駅までの道はいつもより短く感じられた。\\\n");
  return text;
}

// The game starts and ends at once; the labels follow, so the whole file is
// loaded and scanned before the first statement after *start runs.
std::string MakeScript(bool crlf) {
  std::string script = "*define\ngame\n*start\nend\n";
  // Each section is padded with more text lines to its share of the size.
  const ByteString filler = Sjis("遠い日の記憶が、ふとした瞬間によみがえることがある。@\n");
  const size_t share = kScriptBytes / kScenes;
  for (int label = 0; label < kScenes; ++label) {
    script += Section(label);
    while (script.size() < share * static_cast<size_t>(label + 1)) script += filler;
  }
  if (crlf) {
    std::string withCr;
    withCr.reserve(script.size() * 11 / 10);
    for (const char c : script) {
      if (c == '\n') withCr.push_back('\r');
      withCr.push_back(c);
    }
    script = std::move(withCr);
  }
  return script;
}

struct GameFolders {
  std::filesystem::path root;
  std::filesystem::path large[2];  // LF, CR LF
  std::filesystem::path tiny;      // the same start and end, nothing else

  GameFolders() {
    root = std::filesystem::temp_directory_path() / ("velmora_bench_" + std::to_string(getpid()));
    const char* names[2] = {"lf", "crlf"};
    for (int crlf = 0; crlf < 2; ++crlf) {
      large[crlf] = root / names[crlf];
      std::filesystem::create_directories(large[crlf]);
      std::ofstream(large[crlf] / "0.txt", std::ios::binary) << MakeScript(crlf == 1);
    }
    tiny = root / "tiny";
    std::filesystem::create_directories(tiny);
    std::ofstream(tiny / "0.txt", std::ios::binary) << "*define\ngame\n*start\nend\n";
  }
  ~GameFolders() { std::filesystem::remove_all(root); }
};

const GameFolders& Folders() {
  static const GameFolders folders;
  return folders;
}

const std::filesystem::path& LargeFolder(const benchmark::State& state) { return Folders().large[state.range(0)]; }

// The baseline: the file's bytes into fresh memory with one read().
void BM_RawRead(benchmark::State& state) {
  const std::string path = LargeFolder(state) / "0.txt";
  const size_t size = std::filesystem::file_size(path);
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    std::unique_ptr<char[]> bytes(new char[size]);
    if (read(fd, bytes.get(), size) != static_cast<ssize_t>(size)) state.SkipWithError("short read");
    close(fd);
    benchmark::DoNotOptimize(bytes.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// The same read() into memory the process has not touched yet, as a fresh
// process reads its script: the page faults of the new pages are counted too.
void BM_RawReadFreshMemory(benchmark::State& state) {
  const std::string path = LargeFolder(state) / "0.txt";
  const size_t size = std::filesystem::file_size(path);
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    void* bytes = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (read(fd, bytes, size) != static_cast<ssize_t>(size)) state.SkipWithError("short read");
    close(fd);
    munmap(bytes, size);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

// LoadScript and ScanLabels, the engine's own work before the define block.
void BM_LoadAndScan(benchmark::State& state) {
  platform::HeadlessPlatform headless{platform::RunOptions{}};
  auto engine = std::make_unique<EngineState>();
  engine->platform = &headless;
  platform::ChangeWorkingDirectory(LargeFolder(state));
  for (auto _ : state) {
    LoadScript(*engine);
    ScanLabels(*engine);
    benchmark::DoNotOptimize(engine->labels.Count());
  }
  if (engine->labels.Count() != kLabels) state.SkipWithError("the labels were not all found");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size("0.txt")));
}

// ScanLabels alone, on the script loaded once.
void BM_ScanLabels(benchmark::State& state) {
  platform::HeadlessPlatform headless{platform::RunOptions{}};
  auto engine = std::make_unique<EngineState>();
  engine->platform = &headless;
  platform::ChangeWorkingDirectory(LargeFolder(state));
  LoadScript(*engine);
  for (auto _ : state) {
    ScanLabels(*engine);
    benchmark::DoNotOptimize(engine->labels.Count());
  }
  if (engine->labels.Count() != kLabels) state.SkipWithError("the labels were not all found");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size("0.txt")));
}

int RunEngine(const std::filesystem::path& folder) {
  const std::string binary = VELMORA_BINARY;
  const std::string folderText = folder.string();
  char* argv[] = {const_cast<char*>(binary.c_str()), const_cast<char*>("--headless"),
                  const_cast<char*>(folderText.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TimeEngineRuns(benchmark::State& state, const std::filesystem::path& folder) {
  for (auto _ : state) {
    if (RunEngine(folder) != 0) {
      state.SkipWithError("the engine did not end with exit code 0");
      break;
    }
  }
}

// A whole headless run, from process start to `end` after *start.
void BM_EngineRun(benchmark::State& state) { TimeEngineRuns(state, LargeFolder(state)); }

// The same run on a four-line script: what starting the process costs alone.
void BM_EngineRunTiny(benchmark::State& state) { TimeEngineRuns(state, Folders().tiny); }

// Arg 0: LF line ends; 1: CR LF line ends.
BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadFreshMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineRunTiny)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
