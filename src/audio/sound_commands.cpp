/*
 * Parses the script's sound-channel commands and hands each one to the channel functions, which do
 * the work. A handler reads its arguments from the script before it acts, so the calls it makes
 * get finished values. Looping is a template flag, which lets two command words share one body.
 */
#include "audio/sound_commands.h"

#include "audio/channel_argument.h"
#include "audio/sound_channels.h"
#include "script/readers.h"
#include "startup/engine_state.h"
#include "values/value_readers.h"

namespace velmora {
namespace {

struct ChannelAndName {
  int channel = 0;
  ByteString name;
};

// The reads move through the script text, so their order is the syntax: channel, comma, then name.
ChannelAndName ReadChannelAndName(EngineState& state) {
  ChannelAndName args;
  args.channel = ReadChannel(state);
  ExpectComma(state.script);
  ReadString(state, args.name);
  return args;
}

template <bool kLoop>
void DWave(EngineState& state) {
  const ChannelAndName args = ReadChannelAndName(state);
  PlaySoundFile(state, args.channel, args.name, kLoop);
}

void DWaveLoad(EngineState& state) {
  const ChannelAndName args = ReadChannelAndName(state);
  LoadSoundFile(state, args.channel, args.name);
}

template <bool kLoop>
void DWavePlay(EngineState& state) {
  PlayChannel(state, ReadChannel(state), kLoop);
}

void DWaveStop(EngineState& state) { StopChannel(state, ReadChannel(state)); }

constexpr CommandRow kCommands[] = {
    {"dwave", DWave<false>},         {"dwaveloop", DWave<true>},         {"dwaveload", DWaveLoad},
    {"dwaveplay", DWavePlay<false>}, {"dwaveplayloop", DWavePlay<true>}, {"dwavestop", DWaveStop},
};

}  // namespace

std::span<const CommandRow> SoundCommands() { return kCommands; }

}  // namespace velmora
