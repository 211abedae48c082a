// Standard MIDI files rendered whole through FluidSynth with a General MIDI
// soundfont. The synthesizer runs without an audio driver: it only writes
// samples into memory.
#include <fluidsynth.h>

#include <mutex>

#include "platform/audio/decoders.h"
#include "platform/audio/sound_decoder.h"

namespace velmora::platform {
namespace {

constexpr int kRenderRate = 44100;
constexpr int kBlockFrames = 1024;
constexpr double kGain = 1.0;
// Notes still sound after the last event; this much of their release is kept.
constexpr size_t kTailFrames = kRenderRate / 2;
// Rendering takes time as well as memory: a piece is cut after ten minutes.
constexpr size_t kMaxSamples = size_t{kRenderRate} * 2 * 60 * 10;

void SilenceFluidSynthLogging() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

struct Synth {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Synth() {
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

}  // namespace

std::optional<PcmSound> RenderMidi(std::string_view bytes) {
  const std::string soundfont = SoundfontPath();
  if (soundfont.empty()) return std::nullopt;
  SilenceFluidSynthLogging();
  Synth s;
  s.settings = new_fluid_settings();
  if (!s.settings) return std::nullopt;
  fluid_settings_setnum(s.settings, "synth.sample-rate", kRenderRate);
  // FluidSynth's default gain leaves a General MIDI piece some 30 dB below
  // full scale, far quieter than the sampled sounds beside it.
  fluid_settings_setnum(s.settings, "synth.gain", kGain);
  fluid_settings_setint(s.settings, "synth.threadsafe-api", 0);
  fluid_settings_setstr(s.settings, "player.timing-source", "sample");  // the rendered samples, not the system clock
  s.synth = new_fluid_synth(s.settings);
  if (!s.synth || fluid_synth_sfload(s.synth, soundfont.c_str(), 1) == FLUID_FAILED) return std::nullopt;
  s.player = new_fluid_player(s.synth);
  if (!s.player || fluid_player_add_mem(s.player, bytes.data(), bytes.size()) != FLUID_OK ||
      fluid_player_play(s.player) != FLUID_OK) {
    return std::nullopt;
  }
  PcmSound sound;
  sound.rate = kRenderRate;
  sound.channels = 2;
  std::vector<int16_t> block(2 * kBlockFrames);
  size_t tail = 0;
  while (tail < kTailFrames && sound.samples.size() < kMaxSamples) {
    // The player reports its end late; the last tick marks the end of the music.
    const int totalTicks = fluid_player_get_total_ticks(s.player);
    const bool ended = fluid_player_get_status(s.player) != FLUID_PLAYER_PLAYING ||
                       (totalTicks > 0 && fluid_player_get_current_tick(s.player) >= totalTicks);
    if (ended) tail += kBlockFrames;
    if (fluid_synth_write_s16(s.synth, kBlockFrames, block.data(), 0, 2, block.data(), 1, 2) != FLUID_OK) break;
    sound.samples.insert(sound.samples.end(), block.begin(), block.end());
  }
  // A file the player could not read has no ticks: there is nothing to play.
  if (fluid_player_get_total_ticks(s.player) <= 0) return std::nullopt;
  return sound;
}

}  // namespace velmora::platform
