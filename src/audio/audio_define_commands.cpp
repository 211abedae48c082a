/*
 * Maps command words to handlers that read their arguments from the script and store them in the
 * audio settings. The handlers only record values; none of them starts a sound.
 */
#include "audio/audio_define_commands.h"

#include "script/readers.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

// The setting is a template argument, so each switch gets its own plain function for the table. It
// reads no arguments and can only turn the setting on.
template <bool AudioSettings::*kSetting>
void SwitchOn(EngineState& state) {
  state.audio.*kSetting = true;
}

// Registrations past the table's 50 are read and dropped.
void SoundPressPlgin(EngineState& state) {
  ByteString entry;
  ReadString(state, entry);
  // The string is read before this test, so a full table still leaves the script past the
  // argument.
  if (state.audio.soundPlugins.size() < kMaxSoundPlugins) state.audio.soundPlugins.push_back(std::move(entry));
}

// Reads exactly as many names as the array holds, with a comma required between them but not
// before the first.
template <size_t kCount>
void ReadSoundNames(EngineState& state, std::array<ByteString, kCount>& names) {
  for (size_t i = 0; i < kCount; ++i) {
    if (i > 0) ExpectComma(state.script);
    ReadString(state, names[i]);
  }
}

void ClickVoice(EngineState& state) { ReadSoundNames(state, state.audio.clickSounds); }
void SelectVoice(EngineState& state) { ReadSoundNames(state, state.audio.choiceSounds); }
void MenuSelectVoice(EngineState& state) { ReadSoundNames(state, state.audio.menuSounds); }
void LookbackVoice(EngineState& state) { ReadString(state, state.audio.lookbackSound); }

constexpr CommandRow kCommands[] = {
    {"nodv", SwitchOn<&AudioSettings::missingSoundIgnored>},
    {"dsound", SwitchOn<&AudioSettings::soundDeviceRequested>},
    {"delbgmvol", SwitchOn<&AudioSettings::musicSliderRemoved>},
    {"soundpressplgin", SoundPressPlgin},
    {"clickvoice", ClickVoice},
    {"selectvoice", SelectVoice},
    {"menuselectvoice", MenuSelectVoice},
    {"lookbackvoice", LookbackVoice},
};

}  // namespace

// The table has static storage, so the span stays valid.
std::span<const CommandRow> AudioDefineCommands() { return kCommands; }

}  // namespace velmora
