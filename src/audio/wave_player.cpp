#include "audio/wave_player.h"

#include "audio/sound_channels.h"
#include "audio/sound_library.h"
#include "audio/sound_plugins.h"
#include "audio/sound_source.h"
#include "startup/engine_state.h"
#include "startup/file_extension.h"

namespace velmora {
namespace {

// The bytes of the named piece: read as they are when the extension is the
// player's own, else converted by the sound plug-in of the extension into
// `converted` (a plug-in without "expand" plays nothing). A missing file,
// or an extension no plug-in takes, is the load error.
std::optional<std::string> ReadPiece(EngineState& state, const ByteString& name, std::string_view extension,
                                     std::string_view converted) {
  auto bytes = ReadSoundOrReport(state, name);
  if (!bytes) return std::nullopt;
  const ByteString own = LastExtension(name);
  if (own == extension) return bytes;
  ExpandedSound expanded = ExpandWithPlugin(state, name, own, converted);
  if (expanded.result == Expansion::NoPlugin) ReportMissingSound(name, state.defineSettings.noLoadError);
  if (expanded.result != Expansion::Expanded) return std::nullopt;
  return std::move(expanded.bytes);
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
  const auto bytes = ReadPiece(state, name, "wav", "Velmtmp.wav");
  if (!bytes) return;
  AudioState& audio = state.sound;
  audio.waveName = KeptName(name);
  audio.waveLoops = loop;
  PlayPiece(state, kWaveVoice, *bytes, loop);
}

void StopWave(EngineState& state) {
  AudioState& audio = state.sound;
  audio.waveLoops = false;
  audio.mixer->Release(kWaveVoice);
  audio.waveName.clear();
}

bool IsWavePlaying(EngineState& state) { return !state.sound.waveLoops && state.sound.mixer->IsPlaying(kWaveVoice); }

void PlayMidi(EngineState& state, const ByteString& name, bool loop) {
  StopMidi(state);
  AudioState& audio = state.sound;
  audio.midiLoops = false;
  if (name.empty()) return;
  audio.midiName = KeptName(name);
  const auto bytes = ReadPiece(state, name, "mid", "Velmtmp.mid");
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
