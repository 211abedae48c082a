/*
 * Starts and stops the current piece by one of two routes chosen from the file extension: mp3
 * names go to the stream voice, the rest to the sound library. PlayMusic first runs StopMusic,
 * which takes down the route that musicInLibrary or musicStreamPlaying marks as in use.
 * ApplyMusicAttenuation reads the same two flags to find what to adjust, so a route's flag must be
 * set before its volume is applied.
 */
#include "audio/music_player.h"

#include "audio/sound_channels.h"
#include "audio/sound_library.h"
#include "audio/sound_source.h"
#include "audio/step_fade.h"
#include "startup/engine_state.h"
#include "startup/file_extension.h"

namespace velmora {
namespace {

// A library fade-in starts 25 dB down rather than from silence.
constexpr int32_t kFadeInStartMillibels = -2500;

void StartLibraryPiece(EngineState& state, bool loop, double loopPoint, bool loopPointUsed) {
  AudioState& audio = state.sound;
  const int channel = audio.libraryMusicChannel;
  // Set first, because ApplyMusicAttenuation below picks the library channel by this flag and
  // would otherwise adjust the loopbgm channels.
  audio.musicInLibrary = true;
  const int32_t fadeIn = FadeTime(state, audio.musicFadeInMs);
  auto play = [&] {
    if (loopPointUsed)
      LibraryPlay2(audio, channel, loopPoint);
    else
      LibraryPlay(audio, channel, loop);
  };
  // The volume is set before the start, so no block plays at the old one.
  ApplyMusicAttenuation(state, state.audio.musicAttenuation);
  play();
  if (fadeIn > 0) {
    LibraryFade(audio, channel, kFadeInStartMillibels, AttenuationMillibels(state.audio.musicAttenuation), fadeIn,
                false);
  }
  audio.musicLoops = loop;
}

void ClearStream(EngineState& state) {
  AudioState& audio = state.sound;
  audio.mixer->Release(kMusicStreamVoice);
  audio.musicStreamPlaying = false;
  audio.musicLoops = false;
  audio.musicName.clear();
}

// MP3 files play as a stream of their own. One that nothing can render
// plays nothing, with no message.
void StartStream(EngineState& state, const ByteString& name, bool loop) {
  AudioState& audio = state.sound;
  const auto bytes = ReadSoundOrReport(state, name);
  if (!bytes || !LoadVoice(audio, kMusicStreamVoice, *bytes)) return;
  audio.musicStreamPlaying = true;
  const int32_t fadeIn = FadeTime(state, audio.musicFadeInMs);
  if (fadeIn > 0) {
    // Silenced before the start, so no block is heard at the voice's old volume ahead of the fade.
    audio.mixer->SetVolume(kMusicStreamVoice, platform::kSilentMillibels);
    audio.mixer->Start(kMusicStreamVoice, loop);
    const int32_t target = state.audio.musicAttenuation;
    // The steps go straight to the mixer, so musicAttenuation keeps its value during the fade.
    // With a target of 20 the voice climbs from silence to -500 millibels.
    StepFade(state, 100, target, fadeIn,
             [&](int32_t level) { audio.mixer->SetVolume(kMusicStreamVoice, AttenuationMillibels(level)); });
    ApplyMusicAttenuation(state, target);
  } else {
    ApplyMusicAttenuation(state,
                          audio.voiceInMusicPlayer ? state.audio.voiceAttenuation : state.audio.musicAttenuation);
    audio.mixer->Start(kMusicStreamVoice, loop);
  }
  audio.musicLoops = loop;
}

void FadeOutLibraryPiece(EngineState& state, int32_t fadeOut) {
  AudioState& audio = state.sound;
  const int channel = audio.libraryMusicChannel;
  if (fadeOut > 0)
    LibraryFade(audio, channel, LibraryCurrentVolume(audio, channel), platform::kSilentMillibels, fadeOut, true);
  else
    LibraryClose(audio, channel);
  // The next piece takes the other channel, 199 then 198 then 199, so opening it does not cut off
  // a fade still running on this one.
  audio.libraryMusicChannel = channel == kLoopPartChannel ? kLoopIntroChannel : kLoopPartChannel;
  audio.musicInLibrary = false;
  audio.musicName.clear();
}

void FadeOutStream(EngineState& state, int32_t fadeOut) {
  AudioState& audio = state.sound;
  // Each fade step overwrites musicAttenuation, hence this copy: music at 30 fades to 100 and is
  // then set back to 30 for the next piece. Meanwhile fadeRunning makes DuckMusicForVoice return
  // at once.
  const int32_t before = state.audio.musicAttenuation;
  audio.fadeRunning = true;
  StepFade(state, before, 100, fadeOut, [&](int32_t level) { ApplyMusicAttenuation(state, level); });
  audio.fadeRunning = false;
  ApplyMusicAttenuation(state, before);
  ClearStream(state);
}

}  // namespace

void PlayMusic(EngineState& state, const ByteString& name, bool loop, double loopPoint, bool loopPointUsed) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  // StopMusic takes the lock again inside this guard, which works because the mutex is recursive.
  StopMusic(state);
  audio.musicLoops = false;
  if (name.empty()) return;
  audio.musicName = KeptName(name);
  if (FirstExtension(name).starts_with("mp3")) {
    StartStream(state, name, loop);
    return;
  }
  // A piece found nowhere starts as if it had opened: nothing plays. The
  // stream decodes as the library does, so a piece the library refuses
  // would fail there too: it plays nothing, with no message.
  if (OpenSoundInLibrary(state, audio.libraryMusicChannel, name) != SoundOpen::Failed) {
    StartLibraryPiece(state, loop, loopPoint, loopPointUsed);
  }
}

void StopMusic(EngineState& state) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  audio.loopPointUsed = false;
  if (audio.musicInLibrary) {
    if (!audio.musicName.empty()) FadeOutLibraryPiece(state, FadeTime(state, audio.musicFadeOutMs));
    return;
  }
  if (audio.musicName.empty() || !audio.musicStreamPlaying) return;
  const int32_t fadeOut = FadeTime(state, audio.musicFadeOutMs);
  // The fade would run from the music level, which is not the level a voice plays at, so a voice
  // is cut at once.
  if (fadeOut <= 0 || audio.voiceInMusicPlayer)
    ClearStream(state);
  else
    FadeOutStream(state, fadeOut);
}

void ApplyMusicAttenuation(EngineState& state, int32_t attenuation) {
  AudioState& audio = state.sound;
  std::lock_guard guard(audio.lock);
  if (audio.musicInLibrary) {
    state.audio.musicAttenuation = attenuation;
    LibraryVolume(audio, audio.libraryMusicChannel, AttenuationMillibels(attenuation));
    return;
  }
  // A voice in the music player has its own attenuation, which must not replace the stored music
  // level. The loopbgm channels take the passed value either way.
  if (!audio.voiceInMusicPlayer) state.audio.musicAttenuation = attenuation;
  SetChannelAttenuation(state, kLoopIntroChannel, attenuation);
  SetChannelAttenuation(state, kLoopPartChannel, attenuation);
  if (audio.musicStreamPlaying) {
    audio.mixer->SetVolume(kMusicStreamVoice, attenuation >= 100 ? -9999 : -25 * attenuation);
  }
}

}  // namespace velmora
