#include "audio/wave_player.h"

#include "audio/sound_channels.h"
#include "audio/sound_library.h"
#include "audio/sound_source.h"
#include "startup/engine_state.h"

namespace velmora {
namespace {

// Reads the named piece when its extension is the player's own; a missing
// file or a foreign extension is the load error.
std::optional<std::string> ReadPiece(EngineState& state, const ByteString& name, std::string_view extension) {
  auto bytes = ReadSoundSource(state, name);
  if (!bytes || LastExtension(name) != extension) {
    ReportMissingSound(name, state.defineSettings.noLoadError);
    return std::nullopt;
  }
  return bytes;
}

void PlayPiece(EngineState& state, int voice, std::string_view bytes, bool loop) {
  if (!LoadVoice(state.sound, voice, bytes)) return;
  state.sound.mixer->SetVolume(voice, 0);  // these players have no volume of their own
  state.sound.mixer->Start(voice, loop);
}

}  // namespace

void PlayWave(EngineState& state, const ByteString& name, bool loop) {
  StopWave(state);
  if (name.empty() || !state.sound.soundOn || SkipDropsSounds(state)) return;
  const auto bytes = ReadPiece(state, name, "wav");
  if (!bytes) return;
  AudioState& audio = state.sound;
  audio.waveName = name;
  audio.waveLoops = loop;
  PlayPiece(state, kWaveVoice, *bytes, loop);
}

void StopWave(EngineState& state) {
  AudioState& audio = state.sound;
  audio.waveLoops = false;
  audio.mixer->Release(kWaveVoice);
  audio.waveName.clear();
}

bool IsWavePlaying(EngineState& state) {
  return !state.sound.waveLoops && state.sound.mixer->IsPlaying(kWaveVoice);
}

void PlayMidi(EngineState& state, const ByteString& name, bool loop) {
  StopMidi(state);
  AudioState& audio = state.sound;
  audio.midiLoops = false;
  if (name.empty()) return;
  audio.midiName = name;
  const auto bytes = ReadPiece(state, name, "mid");
  if (!bytes) return;
  audio.midiLoops = loop;
  PlayPiece(state, kMidiVoice, *bytes, loop);
}

void StopMidi(EngineState& state) {
  AudioState& audio = state.sound;
  audio.mixer->Release(kMidiVoice);
  audio.midiName.clear();
}

}  // namespace velmora
