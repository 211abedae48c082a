// Standard MIDI files rendered whole through FluidSynth with a General MIDI
// soundfont. The synthesizer runs without an audio driver: it only writes
// samples into memory.
#include <fluidsynth.h>

#include <mutex>

#include "platform/audio/background_decoder.h"
#include "platform/audio/decoders.h"
#include "platform/audio/growing_sound.h"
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

// One piece on a synthesizer of its own, rendered a block at a time.
class MidiSynth {
 public:
  MidiSynth() = default;
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;
  ~MidiSynth() {
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }

  bool Open(std::string_view bytes) {
    const std::string soundfont = SoundfontPath();
    if (soundfont.empty()) return false;
    SilenceFluidSynthLogging();
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", kRenderRate);
    // FluidSynth's default gain leaves a General MIDI piece some 30 dB below
    // full scale, far quieter than the sampled sounds beside it.
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    fluid_settings_setstr(settings_, "player.timing-source", "sample");  // the rendered samples, not the system clock
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED) return false;
    player_ = new_fluid_player(synth_);
    return player_ && fluid_player_add_mem(player_, bytes.data(), bytes.size()) == FLUID_OK &&
           fluid_player_play(player_) == FLUID_OK;
  }

  // Renders the next kBlockFrames stereo frames into `out`; false once the
  // piece and the release of its last notes are over.
  bool RenderBlock(int16_t* out) {
    if (tail_ >= kTailFrames) return false;
    // The player reports its end late; the last tick marks the end of the music.
    const int totalTicks = fluid_player_get_total_ticks(player_);
    const bool ended = fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING ||
                       (totalTicks > 0 && fluid_player_get_current_tick(player_) >= totalTicks);
    if (ended) tail_ += kBlockFrames;
    return fluid_synth_write_s16(synth_, kBlockFrames, out, 0, 2, out, 1, 2) == FLUID_OK;
  }

  // A file the player could not read has no ticks: there is nothing to play.
  bool Readable() const { return fluid_player_get_total_ticks(player_) > 0; }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  size_t tail_ = 0;
};

// Frames rendered before a piece starts to play, and ahead of it after.
constexpr size_t kLeadFrames = (kRenderRate + kBlockFrames - 1) / kBlockFrames * kBlockFrames;
constexpr size_t kGrowingCapacityFrames = kMaxSamples / 2 / kBlockFrames * kBlockFrames;

}  // namespace

std::optional<PcmSound> RenderMidi(std::string_view bytes) {
  MidiSynth synth;
  if (!synth.Open(bytes)) return std::nullopt;
  PcmSound sound;
  sound.rate = kRenderRate;
  sound.channels = 2;
  std::vector<int16_t> block(2 * kBlockFrames);
  while (sound.samples.size() < kMaxSamples && synth.RenderBlock(block.data())) {
    sound.samples.insert(sound.samples.end(), block.begin(), block.end());
  }
  if (!synth.Readable()) return std::nullopt;
  return sound;
}

std::optional<PcmSound> RenderMidiInBackground(std::string_view bytes, BackgroundDecoder& background) {
  auto synth = std::make_shared<MidiSynth>();
  if (!synth->Open(bytes)) return std::nullopt;
  // The renderer writes whole blocks; the room it is given is whole blocks too.
  auto renderBlock = [synth](int16_t* out, size_t maxFrames) -> size_t {
    return maxFrames >= kBlockFrames && synth->RenderBlock(out) ? kBlockFrames : 0;
  };
  PcmSound sound;
  sound.rate = kRenderRate;
  sound.channels = 2;
  sound.growing = GrowSound(renderBlock, 2, kGrowingCapacityFrames, kLeadFrames, background);
  if (!synth->Readable()) return std::nullopt;
  return sound;
}

}  // namespace velmora::platform
