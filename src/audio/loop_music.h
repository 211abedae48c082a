// `loopbgm`: an intro played once on channel 198, then the loop part looping
// on channel 199. The mixer starts the loop on the frame after the intro's
// last, so the join is seamless; the audio service notes the switch.
#pragma once

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

void PlayLoopMusic(EngineState& state, const ByteString& intro, const ByteString& loop);
void StopLoopMusic(EngineState& state);
// The service's part: once the intro has ended, frees it and notes the loop.
void SwitchLoopMusic(EngineState& state);

}  // namespace velmora
