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
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "audio/wave_player.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl_audio_device.h"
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

void BM_WaveToDevice(benchmark::State& bench) {
  setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  const auto folder = std::filesystem::temp_directory_path() / ("velmora-audio-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // A 200 ms click sound: 16-bit mono PCM at 44.1 kHz.
    std::vector<int16_t> samples(8820, 4000);
    std::ofstream out(folder / "click.wav", std::ios::binary);
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    const uint32_t header[] = {0x46464952, 36 + dataBytes, 0x45564157, 0x20746d66, 16,       0x00010001,
                               44100,      88200,          0x00100002, 0x61746164, dataBytes};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
  }
  const std::string previous = std::filesystem::current_path();
  platform::ChangeWorkingDirectory(folder.string());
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
  platform::ChangeWorkingDirectory(previous);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_Mix64Voices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix64VoicesResampled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sum64Streams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaveToDevice)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
