/*
 * Runs the recurring audio work, ducking and the switch to loop music, either on a service thread
 * or from a virtual clock that also drives the mixer. Both paths use the same pass, whose result
 * is the pause in milliseconds before the next one. Stopping, resetting and silencing take the
 * same lock as the pass.
 */
#include "audio/audio_service.h"

#include <vector>

#include "audio/loop_music.h"
#include "audio/music_ducking.h"
#include "audio/music_player.h"
#include "audio/sound_channels.h"
#include "audio/sound_library.h"
#include "audio/wave_player.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

constexpr uint32_t kBusyPassMs = 5;
constexpr uint32_t kIdlePassMs = 50;
constexpr uint32_t kFramesPerMs = kOutputRate / 1000;
constexpr int kLastFreedChannel = 196;

void MixInto(EngineState& state, uint32_t ms) {
  AudioState& audio = state.sound;
  static thread_local std::vector<int16_t> block;
  size_t frames = size_t{ms} * kFramesPerMs;
  constexpr size_t kSlice = 4800;
  // Two samples per frame. The block keeps its storage between calls, and longer spans are mixed
  // in several slices.
  block.resize(2 * kSlice);
  while (frames > 0) {
    const size_t slice = std::min(frames, kSlice);
    audio.mixer->Mix(block.data(), slice);
    if (audio.recorder) audio.recorder->Append(block.data(), slice);
    frames -= slice;
  }
}

}  // namespace

void StartAudioService(EngineState& state) {
  AudioState& audio = state.sound;
  // On the virtual clock AdvanceAudioClock makes the passes, so no thread may run beside it.
  if (audio.onVirtualClock || audio.serviceThread.Running()) return;
  // The thread holds a reference to `state`, which must outlive it.
  audio.serviceThread.Start([&state] { return RunAudioServicePass(state); });
}

// Ducking and the loopbgm switch each ask for the short pause; they run in
// the same pass, so the loop part is noted while the music is ducked too.
// The service ends with the shutdown, before the window is gone.
uint32_t RunAudioServicePass(EngineState& state) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  uint32_t pause = kIdlePassMs;
  if (audio.musicDownMode) {
    DuckMusicForVoice(state);
    pause = kBusyPassMs;
  }
  if (audio.loopPhase == LoopPhase::Intro) {
    SwitchLoopMusic(state);
    pause = kBusyPassMs;
  }
  return pause;
}

void AdvanceAudioClock(EngineState& state, uint32_t ms) {
  AudioState& audio = state.sound;
  // The virtual time is mixed in slices that end where a service pass is due,
  // so the pass sees the mixer as it is at that millisecond.
  while (ms > 0) {
    // With 30 of 50 ms elapsed, advancing by 100 mixes 20, makes a pass, mixes 50, makes another,
    // and leaves 30 on the clock if both passes return 50.
    const uint32_t slice = std::min(ms, audio.serviceDueMs - audio.serviceClockMs);
    MixInto(state, slice);
    audio.serviceClockMs += slice;
    ms -= slice;
    if (audio.serviceClockMs >= audio.serviceDueMs) {
      audio.serviceClockMs = 0;
      audio.serviceDueMs = audio.serviceStarted ? RunAudioServicePass(state) : kIdlePassMs;
    }
  }
}

void RunAudioTimerDuties(EngineState& state) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  for (int channel = 0; channel <= kLastFreedChannel; ++channel) {
    const auto at = static_cast<size_t>(channel);
    // The flag is still set but the mixer has finished, so the channel can be freed. Looping
    // channels are left alone.
    if (audio.playing[at] && !audio.looping[at] && !audio.mixer->IsPlaying(channel)) {
      StopChannel(state, channel);
    }
  }
  audio.mixer->ReleaseFaded();
}

void StopAllAudio(EngineState& state, bool stopSounds) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  StopLoopMusic(state);
  // Noted before the calls below, and used only when sounds are to stop too.
  const bool waveLooped = audio.waveLoops;
  audio.midiLoops = false;
  audio.musicLoops = false;
  StopMidi(state);
  if (stopSounds) {
    if (waveLooped) StopWave(state);
    for (int channel = 0; channel < kSoundChannelCount; ++channel) {
      // Only looping channels are stopped here; a sound playing once is left to finish.
      if (audio.looping[static_cast<size_t>(channel)]) {
        StopChannel(state, channel);
        audio.looping[static_cast<size_t>(channel)] = false;
      }
    }
  }
  StopMusic(state);
}

void ResetAudio(EngineState& state) {
  AudioState& audio = state.sound;
  // StopAllAudio takes the lock itself, so it runs before the guard below.
  StopAllAudio(state, true);
  std::lock_guard guard(audio.lock);
  audio.libraryMusicChannel = kLoopPartChannel;
  StartAudioService(state);
  // Lets the virtual clock make passes too, where no thread was started.
  audio.serviceStarted = true;
}

void SilenceAudio(EngineState& state) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  for (int voice = 0; voice < kVoiceCount; ++voice) audio.mixer->Release(voice);
  // Without this a later pass could still switch to the loop part.
  audio.loopPhase = LoopPhase::None;
}

void ShutDownAudio(EngineState& state) {
  // The thread is stopped first and without holding the lock, which a pass in progress may need in
  // order to finish.
  state.sound.serviceThread.Stop();
  SilenceAudio(state);
  state.sound.backgroundDecoder.StopAll();
}

}  // namespace velmora
