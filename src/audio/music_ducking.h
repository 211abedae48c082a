#pragma once

namespace velmora {

struct EngineState;

// One step of `bgmdownmode`: while the voice plays the music sinks two
// levels at a time to half its volume; once the voice has ended it rises
// back two levels at a time to the volume `bgmvol` set. At most one step
// every 9 ms, none while a music fade runs.
void DuckMusicForVoice(EngineState& state);

}  // namespace velmora
