/*
 * Plays a two-part piece on two mixer voices of its own: both parts are loaded up front, the loop
 * is armed to follow the intro, and loopPhase records which of them sounds. StopLoopMusic takes a
 * non-empty intro name as the sign that there is something to free. SwitchLoopMusic advances the
 * phase once the intro voice has gone quiet.
 */
#include "audio/loop_music.h"

#include "audio/sound_channels.h"
#include "audio/sound_source.h"
#include "audio/step_fade.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

void FreeBothParts(EngineState& state) {
  FreeLoopChannel(state, kLoopPartChannel);
  FreeLoopChannel(state, kLoopIntroChannel);
  state.sound.loopIntroName.clear();
  state.sound.loopPartName.clear();
}

}  // namespace

void PlayLoopMusic(EngineState& state, const ByteString& intro, const ByteString& loop) {
  StopLoopMusic(state);
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  if (intro.empty()) return;
  audio.loopIntroName = KeptName(intro);
  audio.loopPartName = KeptName(loop);
  const auto introBytes = ReadSoundOrReport(state, intro);
  const auto loopBytes = ReadSoundOrReport(state, loop);
  // Both names are already set here, so after a failed read the next StopLoopMusic still clears
  // them; nothing plays and loopPhase stays None.
  if (!introBytes || !loopBytes) return;
  LoadLoopChannel(state, kLoopIntroChannel, *introBytes);
  LoadLoopChannel(state, kLoopPartChannel, *loopBytes);
  SetChannelAttenuation(state, kLoopIntroChannel, state.audio.musicAttenuation);
  SetChannelAttenuation(state, kLoopPartChannel, state.audio.musicAttenuation);
  // The loop is armed before the intro starts, so even a very short intro cannot end before its
  // successor is known.
  audio.mixer->StartWhenEnded(kLoopPartVoice, kLoopIntroVoice, true);
  audio.mixer->Start(kLoopIntroVoice, false);
  audio.loopPhase = LoopPhase::Intro;
}

void StopLoopMusic(EngineState& state) {
  AudioState& audio = state.sound;
  if (audio.loopIntroName.empty()) return;
  std::lock_guard guard(audio.lock);
  const int32_t fadeOut = FadeTime(state, audio.musicFadeOutMs);
  if (fadeOut > 0) {
    const int playing = audio.loopPhase == LoopPhase::Loop ? kLoopPartChannel : kLoopIntroChannel;
    StepFade(state, state.audio.musicAttenuation, 100, fadeOut,
             [&](int32_t level) { SetChannelAttenuation(state, playing, level); });
    // The fade drives this channel's stored attenuation toward 100; the music level is put back so
    // that the silence does not stay stored.
    SetChannelAttenuation(state, playing, state.audio.musicAttenuation);
  }
  audio.loopPhase = LoopPhase::None;
  FreeBothParts(state);
}

void SwitchLoopMusic(EngineState& state) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  if (audio.loopPhase != LoopPhase::Intro || audio.mixer->IsPlaying(kLoopIntroVoice)) return;
  FreeLoopChannel(state, kLoopIntroChannel);
  // An intro that could not be decoded never ends by itself: the loop starts here.
  if (!audio.mixer->IsPlaying(kLoopPartVoice)) audio.mixer->Start(kLoopPartVoice, true);
  audio.loopPhase = LoopPhase::Loop;
}

}  // namespace velmora
