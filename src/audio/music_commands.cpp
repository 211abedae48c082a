/*
 * Turns the music commands of a script into calls on the players: the handlers read their
 * arguments in script order, then start or stop a piece. For mp3, bgm and loopbgm an empty name
 * means stop. Some handlers also leave marks in AudioState, such as musicRestore and waveIsVoice,
 * and kCommands binds the command words to the handlers.
 */
#include "audio/music_commands.h"

#include "audio/loop_music.h"
#include "audio/music_player.h"
#include "audio/sound_source.h"
#include "audio/wave_player.h"
#include "interp/command_targets.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// mp3, bgmonce (restore mark 0) and mp3save, bgmsave (1): played once.
template <bool kRestore>
void Mp3(EngineState& state) {
  const ByteString name = ReadStringArgument(state);
  // The mark is set for an empty name too, so a plain mp3 that stops the music also clears it.
  state.sound.musicRestore = kRestore;
  if (name.empty())
    StopMusic(state);
  else
    PlayMusic(state, name, false, 0, false);
}

// mp3loop and bgm; "(point)file" loops back to the point.
void Mp3Loop(EngineState& state) {
  const ByteString name = ReadStringArgument(state);
  AudioState& audio = state.sound;
  audio.musicRestore = true;
  if (name.empty()) {
    StopMusic(state);
    return;
  }
  if (!name.starts_with('(')) {
    PlayMusic(state, name, true, 0, false);
    return;
  }
  const auto split = SplitLoopPoint(name);
  // A name that does not split, or has no file part, leaves before PlayMusic, so the piece now
  // playing goes on.
  if (!split || split->file.empty()) return;
  audio.loopPointText = KeptName(split->pointText);
  PlayMusic(state, split->file, true, ReadLoopPoint(split->pointText), true);
  // Set after the call because PlayMusic runs StopMusic first, which clears this flag.
  audio.loopPointUsed = true;
}

// Both names are read before the choice, so the second argument is consumed even when the intro is
// empty.
void LoopBgm(EngineState& state) {
  const ByteString intro = ReadStringArgument(state);
  ExpectComma(state.script);
  const ByteString loop = ReadStringArgument(state);
  state.sound.musicRestore = true;
  if (intro.empty())
    StopLoopMusic(state);
  else
    PlayLoopMusic(state, intro, loop);
}

void LoopBgmStop(EngineState& state) { StopLoopMusic(state); }
void Mp3Stop(EngineState& state) { StopMusic(state); }

// The field is a template argument, so one body serves the fade-in and the fade-out commands. A
// new time counts from the next start or stop; a piece already playing is not touched.
template <int32_t AudioState::*kTime>
void SetFadeTime(EngineState& state) {
  state.sound.*kTime = ReadNumber(state);
}

// The audio service reads the mode: it is set under the audio lock.
void BgmDownMode(EngineState& state) {
  // The argument is read before the lock is taken, so the service pass is not held up while it is
  // evaluated.
  const bool on = ReadNumber(state) != 0;
  std::lock_guard guard(state.sound.lock);
  state.sound.musicDownMode = on;
}

// A name starting with "*" is a CD track: there is no CD drive to play it.
template <bool kLoop>
void Play(EngineState& state) {
  const ByteString name = ReadStringArgument(state);
  if (name.starts_with('*')) return;
  PlayMidi(state, name, kLoop);
}

void PlayStop(EngineState& state) { StopMidi(state); }

// StopMusic leaves the two loopbgm parts alone; loopbgmstop ends those.
void Stop(EngineState& state) {
  StopMidi(state);
  StopWave(state);
  StopMusic(state);
}

template <bool kLoop>
void Wave(EngineState& state) {
  const ByteString name = ReadStringArgument(state);
  state.sound.waveIsVoice = false;
  PlayWave(state, name, kLoop);  // an empty name only stops the wave
}

void WaveStop(EngineState& state) { StopWave(state); }
void Nothing(EngineState&) {}

constexpr CommandRow kCommands[] = {
    {"mp3", Mp3<false>},
    {"bgmonce", Mp3<false>},
    {"mp3save", Mp3<true>},
    {"bgmsave", Mp3<true>},
    {"mp3loop", Mp3Loop},
    {"bgm", Mp3Loop},
    {"loopbgm", LoopBgm},
    {"loopbgmstop", LoopBgmStop},
    {"mp3stop", Mp3Stop},
    {"bgmstop", Mp3Stop},
    {"mp3fadeout", SetFadeTime<&AudioState::musicFadeOutMs>},
    {"bgmfadeout", SetFadeTime<&AudioState::musicFadeOutMs>},
    {"mp3fadein", SetFadeTime<&AudioState::musicFadeInMs>},
    {"bgmfadein", SetFadeTime<&AudioState::musicFadeInMs>},
    {"bgmdownmode", BgmDownMode},
    {"play", Play<true>},
    {"playonce", Play<false>},
    {"playstop", PlayStop},
    {"stop", Stop},
    {"wave", Wave<false>},
    {"waveloop", Wave<true>},
    {"wavestop", WaveStop},
    {"swf", Nothing},
};

}  // namespace

std::span<const CommandRow> MusicCommands() { return kCommands; }

}  // namespace velmora
