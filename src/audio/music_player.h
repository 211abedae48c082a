// The music player (`mp3`, `bgm` and their variants): pieces play in the
// sound library on the library's music channel, which alternates between 199
// and 198 so a piece fading out overlaps the next; MP3 files play as a
// stream of their own, with fades the script waits for.
#pragma once

#include <cstdint>

#include "startup/byte_string.h"

namespace velmora {

struct EngineState;

void PlayMusic(EngineState& state, const ByteString& name, bool loop, double loopPoint, bool loopPointUsed);
void StopMusic(EngineState& state);
// Sets the attenuation music plays at now (the library's music channel, the
// two loopbgm channels and the MP3 stream).
void ApplyMusicAttenuation(EngineState& state, int32_t attenuation);

}  // namespace velmora
