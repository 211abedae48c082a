/*
 * Reads a script number and reports one outside 0 to 199 through Fail before handing it on as an
 * index for the per-channel arrays.
 */
#include "audio/channel_argument.h"

#include "audio/audio_settings.h"
#include "startup/fatal_error.h"
#include "values/value_readers.h"

namespace velmora {

int ReadChannel(EngineState& state) {
  const int32_t channel = ReadNumber(state);
  if (channel < 0 || channel >= kSoundChannelCount) Fail("エラー", "チャンネル番号%dは範囲外です。", channel);
  return channel;
}

}  // namespace velmora
