// Standard MIDI files rendered through FluidSynth with a General MIDI
// soundfont. The synthesizer runs without an audio driver: it only writes
// samples into memory.
//
// Loading a soundfont takes far longer than starting a piece, so each one is
// loaded once for the run and shared by the synthesizers of every piece. A
// piece still gets a synthesizer of its own, whose effects and dither start
// afresh, so a piece sounds the same at every play. Pieces render on the
// engine thread and on background threads, and a shared soundfont is not
// safe to use from two threads at once (its samples count the voices that
// play them): every call into a synthesizer holds the one renderer lock.
#include <fluidsynth.h>

#include <map>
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
constexpr size_t kCapacityFrames = size_t{kRenderRate} * 60 * 10 / kBlockFrames * kBlockFrames;
// Frames rendered before a piece starts to play, and ahead of it after.
constexpr size_t kLeadFrames = (kRenderRate + kBlockFrames - 1) / kBlockFrames * kBlockFrames;

void SilenceFluidSynthLogging() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

// The soundfonts loaded so far, by path, each held by a synthesizer that
// never plays. They stay for the run: a piece may render until the process
// ends, so the cache is never destroyed.
class SoundfontCache {
 public:
  static SoundfontCache& Instance() {
    static SoundfontCache& cache = *new SoundfontCache;
    return cache;
  }

  std::mutex lock;  // the renderer lock

  // The soundfont at `path`, loaded on first use; nothing when it cannot be
  // loaded (it is tried again next time). The caller holds the lock.
  fluid_sfont_t* Find(const std::string& path) {
    if (const auto found = loaded_.find(path); found != loaded_.end()) return found->second.soundfont;
    Holder holder{new_fluid_settings(), nullptr, nullptr};
    if (holder.settings) holder.synth = new_fluid_synth(holder.settings);
    const int id = holder.synth ? fluid_synth_sfload(holder.synth, path.c_str(), 0) : FLUID_FAILED;
    if (id != FLUID_FAILED) holder.soundfont = fluid_synth_get_sfont_by_id(holder.synth, id);
    if (!holder.soundfont) {
      if (holder.synth) delete_fluid_synth(holder.synth);
      if (holder.settings) delete_fluid_settings(holder.settings);
      return nullptr;
    }
    return loaded_.emplace(path, holder).first->second.soundfont;
  }

 private:
  SoundfontCache() = default;
  struct Holder {
    fluid_settings_t* settings;
    fluid_synth_t* synth;
    fluid_sfont_t* soundfont;
  };
  std::map<std::string, Holder> loaded_;
};

// One piece on a synthesizer of its own, rendered a block at a time.
class MidiSynth {
 public:
  MidiSynth() = default;
  MidiSynth(const MidiSynth&) = delete;
  MidiSynth& operator=(const MidiSynth&) = delete;
  ~MidiSynth() {
    std::lock_guard guard(SoundfontCache::Instance().lock);
    if (player_) delete_fluid_player(player_);
    if (synth_) {
      // The soundfont is the cache's: the synthesizer must not free it.
      if (soundfont_) fluid_synth_remove_sfont(synth_, soundfont_);
      delete_fluid_synth(synth_);
    }
    if (settings_) delete_fluid_settings(settings_);
  }

  bool Open(std::string_view bytes) {
    const std::string path = SoundfontPath();
    if (path.empty()) return false;
    SilenceFluidSynthLogging();
    SoundfontCache& cache = SoundfontCache::Instance();
    std::lock_guard guard(cache.lock);
    fluid_sfont_t* soundfont = cache.Find(path);
    if (!soundfont) return false;
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", kRenderRate);
    // FluidSynth's default gain leaves a General MIDI piece some 30 dB below
    // full scale, far quieter than the sampled sounds beside it.
    fluid_settings_setnum(settings_, "synth.gain", kGain);
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);  // the renderer lock serves instead
    fluid_settings_setstr(settings_, "player.timing-source", "sample");  // the rendered samples, not the system clock
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_add_sfont(synth_, soundfont) == FLUID_FAILED) return false;
    soundfont_ = soundfont;
    player_ = new_fluid_player(synth_);
    return player_ && fluid_player_add_mem(player_, bytes.data(), bytes.size()) == FLUID_OK &&
           fluid_player_play(player_) == FLUID_OK;
  }

  // Renders the next kBlockFrames stereo frames into `out`; false once the
  // piece and the release of its last notes are over.
  bool RenderBlock(int16_t* out) {
    std::lock_guard guard(SoundfontCache::Instance().lock);
    if (tail_ >= kTailFrames) return false;
    // The player reports its end late; the last tick marks the end of the music.
    const int totalTicks = fluid_player_get_total_ticks(player_);
    const bool ended = fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING ||
                       (totalTicks > 0 && fluid_player_get_current_tick(player_) >= totalTicks);
    if (ended) tail_ += kBlockFrames;
    return fluid_synth_write_s16(synth_, kBlockFrames, out, 0, 2, out, 1, 2) == FLUID_OK;
  }

  // A file the player could not read has no ticks: there is nothing to play.
  bool Readable() {
    std::lock_guard guard(SoundfontCache::Instance().lock);
    return fluid_player_get_total_ticks(player_) > 0;
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_sfont_t* soundfont_ = nullptr;  // added to `synth_`, owned by the cache
  fluid_player_t* player_ = nullptr;
  size_t tail_ = 0;
};

// The piece as whole blocks: the renderer writes whole blocks, and the room
// it is given is whole blocks too.
FrameProducer RenderBlocks(std::shared_ptr<MidiSynth> synth) {
  return [synth = std::move(synth)](int16_t* out, size_t maxFrames) -> size_t {
    return maxFrames >= kBlockFrames && synth->RenderBlock(out) ? kBlockFrames : 0;
  };
}

PcmSound StereoAtRenderRate() {
  PcmSound sound;
  sound.rate = kRenderRate;
  sound.channels = 2;
  return sound;
}

}  // namespace

std::optional<PcmSound> RenderMidi(std::string_view bytes) {
  auto synth = std::make_shared<MidiSynth>();
  if (!synth->Open(bytes)) return std::nullopt;
  PcmSound sound = StereoAtRenderRate();
  sound.samples = ProduceWhole(RenderBlocks(synth), 2, kCapacityFrames, kBlockFrames);
  if (!synth->Readable()) return std::nullopt;
  return sound;
}

std::optional<PcmSound> RenderMidiInBackground(std::string_view bytes, BackgroundDecoder& background) {
  auto synth = std::make_shared<MidiSynth>();
  if (!synth->Open(bytes)) return std::nullopt;
  PcmSound sound = StereoAtRenderRate();
  sound.growing = GrowSound(RenderBlocks(synth), 2, kCapacityFrames, kLeadFrames, background);
  if (!synth->Readable()) return std::nullopt;
  return sound;
}

}  // namespace velmora::platform
