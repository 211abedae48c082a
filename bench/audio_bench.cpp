// The mixer's cost and the delay from a `wave` command to the sound card.
//
// Mixing is measured for one second of 48 kHz stereo output from 64 playing
// voices, beside a plain sum of the same 64 streams (no volume, no
// resampling) in the same run; the time for one second of output is also
// the share of one core that mixing takes (bench/run prints both).
//
// The delay runs the waveform player's own path (find the file, decode it,
// hand it to the mixer) on an SDL audio device and stops the clock when the
// device's callback has mixed the sound's first frames; one device buffer
// later they are at the card. Without a sound card SDL's disk driver stands
// in, pulling in real time as a card does.
//
// The MIDI delay runs the MIDI player's path as it is with a window (the
// piece goes on rendering in the background) and stops the clock when the
// mixer gives the piece's first samples: for the first play of a run, which
// loads the soundfont, and for a later play, which finds it loaded. Each
// "first play" names the soundfont by a path of its own (a link), so no
// play finds it loaded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "audio/wave_player.h"
#include "platform/audio/mixer.h"
#include "../tests/unit/platform_audio/sound_bytes.h"
#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/sound_decoder.h"
#include "platform/files.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr int kVoices = 64;
constexpr size_t kOneSecond = 48000;
constexpr size_t kDeviceBlock = 512;

std::shared_ptr<const platform::PcmSound> Noise(int rate, int channels, size_t frames, unsigned seed) {
  auto sound = std::make_shared<platform::PcmSound>();
  sound->rate = rate;
  sound->channels = channels;
  sound->samples.resize(frames * static_cast<size_t>(channels));
  for (int16_t& sample : sound->samples) {
    seed = seed * 1103515245u + 12345u;
    sample = static_cast<int16_t>((seed >> 16) & 0x3FF) - 512;
  }
  return sound;
}

// Voices of both layouts, every other one at its own volume, half of them fading.
void MixVoices(benchmark::State& bench, int rate) {
  platform::Mixer mixer(48000, kVoices);
  for (int voice = 0; voice < kVoices; ++voice) {
    mixer.Load(voice, Noise(rate, voice % 2 + 1, static_cast<size_t>(rate) * 2, static_cast<unsigned>(voice)));
    mixer.SetVolume(voice, voice % 2 ? -600 : 0);
    mixer.Start(voice, true);
    if (voice % 4 == 0) mixer.Fade(voice, 0, -3000, 100000, false);
  }
  std::vector<int16_t> out(2 * kDeviceBlock);
  for (auto _ : bench) {
    // In device-sized blocks, as the callback asks for them.
    for (size_t done = 0; done < kOneSecond; done += kDeviceBlock) mixer.Mix(out.data(), kDeviceBlock);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_Mix64Voices(benchmark::State& bench) { MixVoices(bench, 48000); }
void BM_Mix64VoicesResampled(benchmark::State& bench) { MixVoices(bench, 44100); }

void BM_Sum64Streams(benchmark::State& bench) {
  std::vector<std::shared_ptr<const platform::PcmSound>> streams;
  for (int voice = 0; voice < kVoices; ++voice)
    streams.push_back(Noise(48000, 1, kOneSecond, static_cast<unsigned>(voice)));
  std::vector<int32_t> sum(kOneSecond);
  std::vector<int16_t> out(2 * kOneSecond);
  for (auto _ : bench) {
    std::fill(sum.begin(), sum.end(), 0);
    for (const auto& stream : streams) {
      for (size_t i = 0; i < kOneSecond; ++i) sum[i] += stream->samples[i];
    }
    for (size_t i = 0; i < kOneSecond; ++i) out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(sum[i]);
    benchmark::DoNotOptimize(out.data());
  }
}

// A game folder of its own for one benchmark, the working directory while it lives.
class BenchFolder {
 public:
  explicit BenchFolder(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))),
        previous_(std::filesystem::current_path()) {
    std::filesystem::create_directories(folder_);
    platform::ChangeWorkingDirectory(folder_.string());
  }
  ~BenchFolder() {
    platform::ChangeWorkingDirectory(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path Path(const std::string& name) const { return folder_ / name; }

 private:
  std::filesystem::path folder_;
  std::string previous_;
};

void BM_WaveToDevice(benchmark::State& bench) {
  setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  BenchFolder folder("velmora-audio-bench-");
  // A 200 ms click sound: 16-bit mono PCM at 44.1 kHz.
  std::ofstream(folder.Path("click.wav"), std::ios::binary)
      << testing::PcmWav(44100, 1, std::vector<int16_t>(8820, 4000));
  auto state = std::make_unique<EngineState>();
  platform::SdlAudioDevice device;
  if (!device.Open(*state->sound.mixer, nullptr)) {
    bench.SkipWithError("no audio device");
  } else {
    for (auto _ : bench) {
      StopWave(*state);
      const auto start = std::chrono::steady_clock::now();
      PlayWave(*state, "click.wav", false);
      const uint64_t mixedBefore = state->sound.mixer->FramesMixed();
      while (state->sound.mixer->FramesMixed() == mixedBefore) std::this_thread::yield();
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
      bench.SetIterationTime(elapsed.count());
    }
    bench.counters["device_buffer_ms"] = 1000.0 * device.BufferFrames() / 48000;
  }
  device.Close();
  state.reset();
}

// From PlayMidi to the first samples the mixer gives that are not silence.
double MidiPlayToFirstSamples(EngineState& state) {
  const auto start = std::chrono::steady_clock::now();
  PlayMidi(state, "piece.mid", false);
  std::vector<int16_t> block(2 * kDeviceBlock);
  for (bool heard = false; !heard;) {
    state.sound.mixer->Mix(block.data(), kDeviceBlock);
    heard = std::any_of(block.begin(), block.end(), [](int16_t sample) { return sample != 0; });
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  StopMidi(state);
  return elapsed.count();
}

void MidiToFirstSamples(benchmark::State& bench, bool firstOfRun) {
  const std::string soundfont = platform::SoundfontPath();
  if (soundfont.empty()) {
    bench.SkipWithError("no General MIDI soundfont installed");
    return;
  }
  BenchFolder folder("velmora-midi-bench-");
  std::ofstream(folder.Path("piece.mid"), std::ios::binary) << testing::MidiNotes(16);
  auto state = std::make_unique<EngineState>();
  // Numbered for the whole process: every repetition names it anew too.
  static int links = 0;
  auto nameSoundfontAnew = [&] {
    const auto link = folder.Path("soundfont" + std::to_string(links++) + ".sf2");
    std::filesystem::create_symlink(soundfont, link);
    setenv("VELMORA_SOUNDFONT", link.c_str(), 1);
  };
  nameSoundfontAnew();
  if (!firstOfRun) MidiPlayToFirstSamples(*state);
  for (auto _ : bench) {
    if (firstOfRun) nameSoundfontAnew();
    bench.SetIterationTime(MidiPlayToFirstSamples(*state));
  }
  state.reset();
  unsetenv("VELMORA_SOUNDFONT");
}

void BM_MidiFirstPlay(benchmark::State& bench) { MidiToFirstSamples(bench, true); }
void BM_MidiLaterPlay(benchmark::State& bench) { MidiToFirstSamples(bench, false); }

BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix64VoicesResampled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sum64Streams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaveToDevice)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidiFirstPlay)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidiLaterPlay)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
